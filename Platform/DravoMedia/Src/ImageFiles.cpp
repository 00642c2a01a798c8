/*
 * Decodes PNG and JPEG pictures into 8-bit BGRA video frames whose rows run bottom-up. DecodeFile
 * tells the kind from the first bytes, then opens the file again and gives it to libpng or
 * libjpeg, while DecodePNG starts from memory and shares the PNG ending. Both decoders check the
 * header's size before a frame is made, write straight into its memory and hand it over only once
 * the whole picture has been read.
 */
#include "DravoMedia/ImageFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>
#include <jpeglib.h>  // after <cstdio>: it needs FILE and size_t
#include <sys/stat.h>

#include "Frix/VideoFrameMemory.h"
#include "qelcore/utility/UTF.h"

namespace Dravo::ImageFiles {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The error text is optional: callers pass null when they do not want it.
void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

// A regular file opened for reading; folders and devices are refused.
File OpenRegular(const qelcore::utility::PlatformString& path) {
    const std::string utf8 = qelcore::utility::UTF16to8(path);
    // An embedded zero would cut the name short in the C calls below, and another file could be
    // opened.
    if (utf8.empty() || utf8.find('\0') != std::string::npos) return {};
    struct stat info {};
    if (::stat(utf8.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return File(std::fopen(utf8.c_str(), "rb"));
}

// Takes 64-bit sides so that the product cannot overflow, and reaches the product only after both
// sides have passed their own limit.
bool SizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= Frix::kMaxFrameSide && height <= Frix::kMaxFrameSide &&
           width * height <= kMaxImagePixels;
}

// A cleared frame and its rows (bottom-up).
struct Target {
    // The frame must be held as long as base is used, since base points into its memory.
    Frix::VideoFrameRef frame;
    std::uint8_t* base = nullptr;
    std::uint32_t rowBytes = 0;
};

bool MakeTarget(std::int32_t width, std::int32_t height, Target& t) {
    if (Frix::CreateVideoFrame(t.frame, qelmediatypes::kPixelFormat_BGRA_4444_8u, width, height,
                               qelmediatypes::kPixelAspectRatio_Square, false, false) != Frix::kResult_Success ||
        !t.frame)
        return false;
    auto memory = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrameMemoryAccess>(t.frame.get());
    auto rows = qelcore::classref::QueryInterfaceRef<Frix::IVideoFrame2DPixelMemoryAccess>(t.frame.get());
    // The decoders write four bytes a pixel, so a row shorter than 4 * width would let one row run
    // into the next.
    if (!memory || !rows || !memory->GetBaseAddress() || rows->GetRowBytes() < 4u * static_cast<std::uint32_t>(width))
        return false;
    t.base = memory->GetBaseAddress();
    t.rowBytes = rows->GetRowBytes();
    return true;
}

// Takes an image whose header read has been started, successfully or not. On each failure the
// error text is copied out and libpng's state freed; a finished read frees that state itself.
bool FinishPNG(png_image& image, Frix::VideoFrameRef& out, std::string* error) {
    if (PNG_IMAGE_FAILED(image)) {
        SetError(error, image.message);
        png_image_free(&image);
        return false;
    }
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        SetError(error, "picture too large");
        return false;
    }
    // Has libpng convert whatever the file holds, such as palette or grey pictures, to four
    // one-byte components, so the stride in components equals the stride in bytes.
    image.format = PNG_FORMAT_BGRA;
    Target t;
    if (!MakeTarget(static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height), t)) {
        png_image_free(&image);
        SetError(error, "no frame");
        return false;
    }
    // A negative stride: the frame's rows run bottom-up.
    if (!png_image_finish_read(&image, nullptr, t.base, -static_cast<png_int_32>(t.rowBytes), nullptr)) {
        SetError(error, image.message);
        png_image_free(&image);
        return false;
    }
    out = std::move(t.frame);
    return true;
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and OnJpegError
// casts that to the whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};
// libjpeg requires that its error handler does not return, so this jumps back to the setjmp in
// DecodeJpeg.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
// Replaces the default handler, which prints to stderr.
void OnJpegMessage(j_common_ptr) {}

// Everything that must survive a longjmp lives outside this frame's locals
// with non-trivial destructors.
bool DecodeJpeg(std::FILE* file, Target& t, std::string* error) {
    jpeg_decompress_struct info{};
    JpegError jerr{};
    info.err = jpeg_std_error(&jerr.manager);
    jerr.manager.error_exit = OnJpegError;
    jerr.manager.output_message = OnJpegMessage;
    std::vector<std::uint8_t> row;
    // Zero on the first pass; a libjpeg error in any call below comes back here with 1. The frame
    // may be partly written by then, so it is dropped.
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&info);
        SetError(error, "corrupt JPEG");
        t.frame.Reset();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (!SizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        SetError(error, "picture too large");
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 ||
        !MakeTarget(static_cast<std::int32_t>(info.output_width), static_cast<std::int32_t>(info.output_height), t)) {
        jpeg_destroy_decompress(&info);
        SetError(error, "unsupported JPEG");
        return false;
    }
    row.resize(static_cast<std::size_t>(info.output_width) * 3);
    const std::int32_t height = static_cast<std::int32_t>(info.output_height);
    // Each read moves output_scanline on by one, which ends the loop.
    while (info.output_scanline < info.output_height) {
        const std::int32_t y = static_cast<std::int32_t>(info.output_scanline);
        JSAMPROW p = row.data();
        jpeg_read_scanlines(&info, &p, 1);
        std::uint8_t* dst = t.base + static_cast<std::ptrdiff_t>(height - 1 - y) * t.rowBytes;
        for (std::size_t x = 0; x < info.output_width; ++x) {
            // Swaps RGB to BGR and adds a full alpha, as JPEG has none.
            dst[4 * x + 0] = row[3 * x + 2];
            dst[4 * x + 1] = row[3 * x + 1];
            dst[4 * x + 2] = row[3 * x + 0];
            dst[4 * x + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

// Goes by content, not by the file's extension. A file that cannot be opened gives kNone, as does
// one too short for the signature.
ImageKind SniffFile(const qelcore::utility::PlatformString& path) {
    File file = OpenRegular(path);
    if (!file) return ImageKind::kNone;
    unsigned char head[8] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, file.get());
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n == 8 && std::memcmp(head, kPng, 8) == 0) return ImageKind::kPNG;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return ImageKind::kJPEG;
    return ImageKind::kNone;
}

bool DecodeFile(const qelcore::utility::PlatformString& path, Frix::VideoFrameRef& out, std::string* error) {
    out.Reset();
    // SniffFile closes its own handle, so the decoder below starts from the first byte again.
    const ImageKind kind = SniffFile(path);
    if (kind == ImageKind::kNone) {
        SetError(error, "not a readable PNG or JPEG file");
        return false;
    }
    File file = OpenRegular(path);
    if (!file) {
        SetError(error, "cannot open the file");
        return false;
    }
    if (kind == ImageKind::kPNG) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // The result is not tested here because a failure is recorded in the image, where
        // FinishPNG looks first.
        png_image_begin_read_from_stdio(&image, file.get());
        return FinishPNG(image, out, error);
    }
    Target t;
    if (!DecodeJpeg(file.get(), t, error)) return false;
    out = std::move(t.frame);
    return true;
}

bool DecodePNG(const std::uint8_t* data, std::size_t size, Frix::VideoFrameRef& out, std::string* error) {
    out.Reset();
    if (!data || size < 8) {
        SetError(error, "not a PNG");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, data, size);
    return FinishPNG(image, out, error);
}

}  // namespace Dravo::ImageFiles
