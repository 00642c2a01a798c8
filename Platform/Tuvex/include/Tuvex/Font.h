#pragma once
// Fonts by theme id. Metrics come from the real font (DejaVu); tests can turn
// on fixed metrics (a fixed advance per character and a line height per font
// id) so that layout numbers are exact.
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

    // Fixed metrics for tests: every character advances advancePerChar and a
    // line is lineHeight high. Per-font values override the defaults.
    static void EnableFixedMetrics(bool on, double advancePerChar = 7.0, double lineHeight = 14.0);
    static void SetFixedMetrics(const GDIObjectID& font, double advancePerChar, double lineHeight);
    static bool IsFixedMetrics();
};

}  // namespace Tuvex
