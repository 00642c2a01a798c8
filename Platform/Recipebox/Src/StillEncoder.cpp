// A still frame as PNG (cairo) or JPEG (libjpeg).
#include <cairo.h>

#include <csetjmp>
#include <cstdio>

#include "JpegError.h"

#include "Encoder.h"

namespace Recipebox {

namespace {

// Expects frame.pixels to hold width * height * 3 bytes: packed RGB rows, top-down, without
// padding.
bool WriteJpeg(const std::string& path, const Picture& frame, int quality) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    // A jump from the error handler lands here, so one path releases both compressor and file. It
    // is set before any call that can fail; info starts zeroed, so destroying it is valid even if
    // creation failed.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(frame.width);
    info.image_height = static_cast<JDIMENSION>(frame.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row but only reads it; each write advances next_scanline,
        // which ends the loop.
        auto* row =
            const_cast<JSAMPROW>(frame.pixels.data() + static_cast<std::size_t>(info.next_scanline) * frame.width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered bytes may fail to reach the disk only now. The return closes the file first, so it
    // is closed even after a failed flush.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    return std::fclose(file) == 0 && flushed;
}

bool WritePng(const std::string& path, const Picture& frame) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width, frame.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo returns an error surface rather than null, and it is still released.
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < frame.height; ++y) {
        // Cairo may pad its rows, so they are stepped by its stride, not by width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t* p = &frame.pixels[(static_cast<std::size_t>(y) * frame.width + x) * 3];
            // One native-endian word per pixel: red 255, green 128, blue 0 gives 0xFFFF8000.
            row[x] = 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// Open only keeps the path; the first AddFrame creates the file, and Close reports whether a frame
// was written.
class StillEncoder final : public Encoder {
public:
    explicit StillEncoder(const PresetRecord& preset) : mPreset(preset) {}
    bool Open(const std::string& path) override {
        mPath = path;
        return true;
    }
    bool AddFrame(const Picture& frame) override {
        // A second frame is refused, keeping the first; after a failed write another attempt is
        // let through.
        if (mWritten) return false;
        mWritten = mPreset.format == PresetFormat::kJPEG ? WriteJpeg(mPath, frame, std::max(1, mPreset.quality))
                                                         : WritePng(mPath, frame);
        return mWritten;
    }
    bool Close() override { return mWritten; }

private:
    PresetRecord mPreset;
    std::string mPath;
    bool mWritten = false;
};

}  // namespace

std::unique_ptr<Encoder> CreateStillEncoder(const PresetRecord& preset) {
    return std::make_unique<StillEncoder>(preset);
}

}  // namespace Recipebox
