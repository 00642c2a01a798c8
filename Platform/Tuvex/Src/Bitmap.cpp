/*
 * Hands out pictures held either as an encoded picture or as plain pixels, and makes dimmed or
 * brightened copies of them. Where both could answer, the encoded form is asked first. Lookups by
 * name meet in GetBitmap, and the adjusting functions work on a fresh PixelBuffer, so bitmaps that
 * share the source pixels keep their look.
 */
#include "Tuvex/Bitmap.h"

#include <algorithm>

#include "EncodedPicture.h"
#include "Limits.h"
#include "Tuvex/DC.h"
#include "Tuvex/ResourceCollection.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

Bitmap Bitmap::GetBitmap(const ResourceCollection* collection, const std::string& name) {
    Bitmap b = collection ? collection->GetPicture(name) : Bitmap{};
    if (!b.IsValid()) internal::ReportOnce("picture", name, __FILE__, __func__);
    // The name is kept even when the lookup failed, so an invalid bitmap still tells what was
    // asked for.
    b.mName = name;
    return b;
}

const std::string& Testing::GetLoadedName(const Bitmap& bitmap) { return bitmap.mName; }

const std::vector<std::uint8_t>* Testing::GetLoadedBytes(const Bitmap& bitmap) {
    return bitmap.mEncoded ? &bitmap.mEncoded->Bytes() : nullptr;
}

Bitmap Bitmap::FromPNG(const std::uint8_t* data, std::size_t size) {
    auto encoded = std::make_shared<const internal::EncodedPicture>(data, size);
    Bitmap b;
    // Bytes that are not accepted as a picture leave the bitmap empty and invalid.
    if (encoded->IsPicture()) b.mEncoded = std::move(encoded);
    return b;
}

bool Bitmap::IsValid() const { return mEncoded ? mEncoded->IsPicture() : mPixels && !mPixels->IsEmpty(); }

const PixelBuffer* Bitmap::GetPixels() const { return mEncoded ? &mEncoded->Pixels() : mPixels.get(); }

std::shared_ptr<const PixelBuffer> Bitmap::SharePixels() const {
    if (!mEncoded) return mPixels;
    // The aliasing constructor: the result points at the pixels but shares ownership of the
    // encoded picture that holds them, so they outlive this bitmap.
    return std::shared_ptr<const PixelBuffer>(mEncoded, &mEncoded->Pixels());
}

Bitmap Bitmap::LoadBitmapW(const ResourceCollection* collection, const PlatformString& name) {
    return GetBitmap(collection, qelcore::utility::UTF16to8(name));
}

Bitmap Bitmap::GetDimmedBitmap(const Bitmap& bitmap) {
    if (!bitmap.IsValid()) return {};
    auto out = std::make_shared<PixelBuffer>(*bitmap.GetPixels());
    // Half the alpha; premultiplied colour halves with it.
    for (int y = 0; y < out->Height(); ++y)
        for (int x = 0; x < out->Width(); ++x) {
            const std::uint32_t p = out->Raw(x, y);
            std::uint32_t q = 0;
            // Halves the four bytes separately, rounding down: 0xFF804020 becomes 0x7F402010. A
            // colour that was no larger than its alpha stays so.
            for (int shift = 0; shift < 32; shift += 8) q |= (((p >> shift) & 0xFF) / 2) << shift;
            out->SetRaw(x, y, q);
        }
    return Bitmap(std::move(out));
}

Bitmap Bitmap::LoadDimmedBitmap(const ResourceCollection* collection, const std::string& name) {
    return GetDimmedBitmap(GetBitmap(collection, name));
}

Bitmap Bitmap::BrightnessAdjusted(const Bitmap& bitmap, int delta) {
    if (!bitmap.IsValid()) return {};
    delta = std::clamp(delta, -100, 100);
    auto out = std::make_shared<PixelBuffer>(*bitmap.GetPixels());
    for (int y = 0; y < out->Height(); ++y)
        for (int x = 0; x < out->Width(); ++x) {
            const std::uint32_t p = out->Raw(x, y);
            const int a = int(p >> 24);
            std::uint32_t q = std::uint32_t(a) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const int c = int((p >> shift) & 0xFF);
                // Towards white (a, premultiplied) or black (0).
                const int target = delta > 0 ? a : 0;
                // Moves the colour by delta percent of its distance to the target. With a = 200
                // and c = 100, a delta of 50 gives 150 and a delta of -50 gives 50.
                const int v = c + (target - c) * std::abs(delta) / 100;
                // No colour may exceed its alpha in premultiplied pixels.
                q |= std::uint32_t(std::clamp(v, 0, a)) << shift;
            }
            out->SetRaw(x, y, q);
        }
    return Bitmap(std::move(out));
}

Bitmap Bitmap::GetBrightnessAdjustedBitmap(const ResourceCollection* collection, const std::string& name, int level) {
    const Bitmap bitmap = GetBitmap(collection, name);
    level = std::clamp(level, 0, 100);
    // Level 50 is neutral and returns the picture uncopied; 75 becomes a delta of 50, and 0
    // becomes -100.
    return level == 50 ? bitmap : BrightnessAdjusted(bitmap, (level - 50) * 2);
}

Extent Bitmap::GetSize() const {
    if (mEncoded) return mEncoded->Size();
    return mPixels ? Extent(mPixels->Width(), mPixels->Height()) : Extent{};
}

void ImageList::AddStates(const ResourceCollection* collection, const std::string& baseName) {
    // A missing picture is added as an invalid one, so the three states keep their positions.
    for (const char* suffix : {"_N", "_S", "_R"}) Add(Bitmap::GetBitmap(collection, baseName + suffix));
}

const Bitmap& ImageList::Get(std::size_t index) const {
    // Static, so the reference returned for an index out of range stays valid.
    static const Bitmap kEmpty;
    return index < mImages.size() ? mImages[index] : kEmpty;
}

void ImageList::Draw(DC& dc, std::size_t index, int x, int y, float opacity) const {
    if (index < mImages.size()) dc.DrawImage(mImages[index], Point(x, y), opacity);
}

}  // namespace Tuvex
