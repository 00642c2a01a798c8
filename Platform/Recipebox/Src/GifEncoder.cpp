// Animated GIF with giflib: one local palette per frame, looping forever.
#include <gif_lib.h>

#include <cmath>

#include "Encoder.h"

namespace Recipebox {

namespace {

// Writes one animated GIF: Open puts the header and loop extension, each AddFrame appends a
// complete image, and Close ends the file. The order is fixed because giflib writes the stream as
// the calls come.
class GifEncoder final : public Encoder {
public:
    explicit GifEncoder(const PresetRecord& preset) : mPreset(preset) {}
    ~GifEncoder() override {
        if (mGif) EGifCloseFile(mGif, nullptr);
    }

    bool Open(const std::string& path) override {
        int error = 0;
        mGif = EGifOpenFileName(path.c_str(), false, &error);
        if (!mGif) return false;
        // Selects GIF89a, which the loop and timing extensions belong to; it must be set before
        // the screen descriptor writes the header.
        EGifSetGifVersion(mGif, true);
        // No global colour map is given, so each image has to bring its own palette.
        if (EGifPutScreenDesc(mGif, mPreset.width, mPreset.height, 8, 0, nullptr) != GIF_OK) return false;
        // The application extension that makes viewers loop the animation.
        static const unsigned char kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // Sub-block number 1, then a 16-bit loop count, low byte first; 0 means endless.
        static const unsigned char kLoop[] = {1, 0, 0};
        return EGifPutExtensionLeader(mGif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
               EGifPutExtensionBlock(mGif, sizeof kNetscape, kNetscape) == GIF_OK &&
               EGifPutExtensionBlock(mGif, sizeof kLoop, kLoop) == GIF_OK && EGifPutExtensionTrailer(mGif) == GIF_OK;
    }

    bool AddFrame(const Picture& frame) override {
        // Frames are not scaled here: one that differs from the size declared in Open is refused.
        if (!mGif || frame.width != mPreset.width || frame.height != mPreset.height) return false;
        const std::size_t pixels = static_cast<std::size_t>(frame.width) * frame.height;
        // The quantizer takes the colours as three separate planes, so the interleaved RGB is
        // split first.
        std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indexes(pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
            red[i] = frame.pixels[i * 3];
            green[i] = frame.pixels[i * 3 + 1];
            blue[i] = frame.pixels[i * 3 + 2];
        }
        // Low, medium and high quality: 32, 128 and 256 colours.
        int colours = mPreset.quality < 34 ? 32 : mPreset.quality < 67 ? 128 : 256;
        // Sized for the largest palette, so the map made below can read a full power of two of
        // entries even when fewer colours were found.
        std::vector<GifColorType> palette(256);
        if (GifQuantizeBuffer(static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height), &colours,
                              red.data(), green.data(), blue.data(), indexes.data(), palette.data()) != GIF_OK)
            return false;
        int bits = 1;
        while ((1 << bits) < colours) ++bits;
        // A GIF colour table holds a power of two of entries, and the quantizer may lower colours:
        // 100 colours give 7 bits and a table of 128.
        ColorMapObject* map = GifMakeMapObject(1 << bits, palette.data());
        if (!map) return false;
        GraphicsControlBlock control{};
        // Every image covers the whole screen, so nothing has to be cleared between frames.
        control.DisposalMode = DISPOSE_DO_NOT;
        // The delay is in hundredths of a second: 25 frames a second give 4, while 30 give 3.33,
        // rounded to 3.
        control.DelayTime = static_cast<int>(std::lround(100.0 / mPreset.frameRate));
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        bool ok = EGifPutExtension(mGif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
                  EGifPutImageDesc(mGif, 0, 0, frame.width, frame.height, false, map) == GIF_OK;
        for (int y = 0; ok && y < frame.height; ++y)
            ok = EGifPutLine(mGif, indexes.data() + static_cast<std::size_t>(y) * frame.width, frame.width) == GIF_OK;
        // Freed on success and failure alike; giflib keeps its own copy for the image.
        GifFreeMapObject(map);
        return ok;
    }

    bool Close() override {
        if (!mGif) return false;
        int error = 0;
        const bool closed = EGifCloseFile(mGif, &error) == GIF_OK;
        // Cleared whatever the result, so the destructor does not close the file twice.
        mGif = nullptr;
        return closed;
    }

private:
    PresetRecord mPreset;
    GifFileType* mGif = nullptr;
};

}  // namespace

std::unique_ptr<Encoder> CreateGifEncoder(const PresetRecord& preset) { return std::make_unique<GifEncoder>(preset); }

}  // namespace Recipebox
