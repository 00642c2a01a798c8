#pragma once
// Text measuring and drawing through pango, or through fixed metrics when
// tests asked for them. Private to the framework.
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "Tuvex/Font.h"

namespace Tuvex::text {

std::size_t CharacterCount(const std::string& utf8);
double Width(const Font& font, const std::string& utf8);
// The width a table added with AddKnownTextWidths holds for the text in the
// font, when its stamp holds (Tuvex/KnownTextWidths.h).
bool FindKnownWidth(const Font& font, const std::string& utf8, double& width);
// Drops the widths kept from earlier measuring (tests that switch how widths come).
void ForgetKeptWidths();
// The font file a font resolves to (empty when it is not a file's).
std::string FontFileOf(const Font& font);
// Cached per font: the same for every string of that font.
double LineHeight(const Font& font);
double Ascent(const Font& font);
// Splits text into lines no wider than width (words kept whole when they fit).
std::vector<std::string> Wrap(const Font& font, const std::string& utf8, double width);

// One layout object for the life of a drawing context: a string is laid out
// once per draw and that layout both measures and draws it.
class Layout {
public:
    explicit Layout(cairo_t* cr);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Lays out text in font (nothing when they are what it holds already).
    void Set(const Font& font, const std::string& utf8);
    double Width() const;
    // Draws the text set last with its top-left at (x, y) in the current
    // source colour.
    void Show(double x, double y);

private:
    cairo_t* mCr;
    PangoLayout* mLayout;
    Font mFont;
    std::string mText;
    bool mHasText = false;
    bool mFixed = false;
};

}  // namespace Tuvex::text
