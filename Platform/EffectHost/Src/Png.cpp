#include "EffectHost/Png.h"
#include "ErrorText.h"

#include <png.h>

#include <cstring>

namespace EffectHost {

using internal::Fail;

namespace {

constexpr png_uint_32 kMaxSide = 16384;  // bounds the memory a hostile file can ask for

}  // namespace

bool ReadPng(const std::filesystem::path& path, Layer& layer, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return Fail(error, path.string() + ": " + image.message);
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return Fail(error, path.string() + ": unsupported image size");
    }
    image.format = PNG_FORMAT_BGRA;
    Layer result(static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height));
    if (!png_image_finish_read(&image, nullptr, result.View().data, result.RowBytes(), nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        return Fail(error, path.string() + ": " + message);
    }
    layer = std::move(result);
    return true;
}

bool WritePng(const std::filesystem::path& path, const Layer& layer, std::string* error) {
    if (layer.Format() != kFormatBGRA) return Fail(error, "only bgra layers are written as PNG");
    if (layer.Width() <= 0 || layer.Height() <= 0) return Fail(error, "empty layer");
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(layer.Width());
    image.height = static_cast<png_uint_32>(layer.Height());
    image.format = PNG_FORMAT_BGRA;
    // libpng takes the first row's address and a signed stride, as our view does;
    // for a bottom-up layer it wants the start of the buffer with a negative stride.
    const void* buffer = layer.BottomUp() ? layer.Storage().data() : layer.View().data;
    if (!png_image_write_to_file(&image, path.c_str(), 0, buffer, layer.RowBytes(), nullptr))
        return Fail(error, path.string() + ": " + image.message);
    return true;
}

}  // namespace EffectHost
