#pragma once
// Fonts by theme id. Metrics come from the real font (DejaVu); tests can turn
// on fixed metrics (Tuvex/Testing/Theme.h) so that layout numbers are exact.
#include <memory>
#include <string>

#include "Tuvex/GDIObjectID.h"
#include "Tuvex/Types.h"

namespace Tuvex {

class Font {
public:
    Font() = default;
    // The font of a theme id; an unknown id is a contract report and gives
    // the normal application font.
    static Font GetFont(const GDIObjectID& id);

    const GDIObjectID& GetID() const { return mID; }
    const std::string& GetFamily() const { return mFamily; }
    // Pixel size (already scaled by the view scale).
    double GetPixelSize() const { return mPixelSize; }
    bool IsBold() const { return mBold; }
    bool IsItalic() const { return mItalic; }

    double StringWidth(const PlatformString& text) const;
    double FontHeight() const;
    double Ascent() const;

private:
    friend class FontManager;
    GDIObjectID mID;
    std::string mFamily = "DejaVu Sans";
    double mPixelSize = 12.0;
    bool mBold = false;
    bool mItalic = false;
};

class FontManager {
public:
    // Size 1 small, 2 normal, 3 large, 4 extra large; style bits: 1 italic,
    // 2 bold. Answers the matching "fonts.app..." id.
    static GDIObjectID GetFontID(int size, int style);
};

}  // namespace Tuvex
