#pragma once
// The framework's picture look-up by collection and name, as the views that
// only need a picture's size or state variants reach it.
#include <string>

#include "Tuvex/Bitmap.h"

namespace Tuvex {

class BitmapManager {
public:
    // The picture of that name in the collection; an empty bitmap (size 0)
    // when there is none.
    static Bitmap GetBitmap(const ResourceCollection* collection, const std::string& name) {
        return Bitmap::GetBitmap(collection, name);
    }
};

}  // namespace Tuvex
