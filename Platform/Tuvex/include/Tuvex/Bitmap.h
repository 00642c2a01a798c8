#pragma once
// Images: a shared, immutable pixel buffer at a logical size. Loaded by PNG
// name from a resource collection, and then decoded when first drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class ResourceCollection;
class Bitmap;
namespace internal {
class EncodedPicture;
}
namespace Testing {
// The name a bitmap was loaded by (empty for one made from pixels or
// derived from another); in Tuvex/Testing/BitmapName.h for tests.
const std::string& GetLoadedName(const Bitmap& bitmap);
// The PNG bytes a bitmap was loaded from (null for one made from pixels).
const std::vector<std::uint8_t>* GetLoadedBytes(const Bitmap& bitmap);
}  // namespace Testing

class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(std::shared_ptr<const PixelBuffer> pixels) : mPixels(std::move(pixels)) {}
    // A picture of PNG bytes, decoded when its pixels are first wanted; an
    // empty bitmap when the bytes do not begin as a PNG does.
    static Bitmap FromPNG(const std::uint8_t* data, std::size_t size);

    // The picture of that name, or an empty bitmap (and a contract report)
    // when the collection has none. Names come with or without ".png".
    static Bitmap GetBitmap(const ResourceCollection* collection, const std::string& name);
    static Bitmap LoadBitmapW(const ResourceCollection* collection, const std::string& name) {
        return GetBitmap(collection, name);
    }
    // Names as the libraries keep them: interned constants and wide texts.
    static Bitmap LoadBitmapW(const ResourceCollection* collection, const qelcore::utility::ImmutableString& name) {
        return GetBitmap(collection, name.str());
    }
    static Bitmap LoadBitmapW(const ResourceCollection* collection, const PlatformString& name);
    static Bitmap LoadBitmapW(const ResourceCollection* collection, const char16_t* name) {
        return LoadBitmapW(collection, PlatformString(name ? name : u""));
    }
    // The picture at half brightness and 50 % opacity (disabled state).
    static Bitmap LoadDimmedBitmap(const ResourceCollection* collection, const std::string& name);
    static Bitmap GetDimmedBitmap(const Bitmap& bitmap);
    // The picture at a brightness level: 0 black, 50 unchanged, 100 white
    // (levels outside 0 to 100 count as the nearest end).
    static Bitmap GetBrightnessAdjustedBitmap(const ResourceCollection* collection, const std::string& name, int level);
    // delta -100 (black) to 100 (white) around 0 (unchanged).
    static Bitmap BrightnessAdjusted(const Bitmap& bitmap, int delta);

    bool IsValid() const;
    Extent GetSize() const;
    // Decodes a picture loaded as PNG bytes.
    const PixelBuffer* GetPixels() const;
    std::shared_ptr<const PixelBuffer> SharePixels() const;

private:
    friend const std::string& Testing::GetLoadedName(const Bitmap& bitmap);
    friend const std::vector<std::uint8_t>* Testing::GetLoadedBytes(const Bitmap& bitmap);
    std::shared_ptr<const PixelBuffer> mPixels;
    // Shared by the copies, so a picture is decoded once.
    std::shared_ptr<const internal::EncodedPicture> mEncoded;
    // Kept so that tests can tell which picture a window was given.
    std::string mName;
};

// Pictures with states, indexed by state (0 normal "_N", 1 pressed "_S",
// 2 hover "_R", then any further ones).
class ImageList {
public:
    void Add(const Bitmap& bitmap) { mImages.push_back(bitmap); }
    // Adds name + "_N", "_S" and "_R" from the collection.
    void AddStates(const ResourceCollection* collection, const std::string& baseName);
    std::size_t Count() const { return mImages.size(); }
    // The extent of one picture (the first); 0 x 0 while the list is empty.
    Extent Size() const { return mImages.empty() ? Extent{} : mImages.front().GetSize(); }
    void Clear() { mImages.clear(); }
    const Bitmap& Get(std::size_t index) const;
    // Draws the image of index at (x, y); nothing for a bad index.
    void Draw(class DC& dc, std::size_t index, int x, int y, float opacity = 1.0f) const;

private:
    std::vector<Bitmap> mImages;
};

}  // namespace Tuvex
