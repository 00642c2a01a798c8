#pragma once
// Text measuring and drawing through pango, or through fixed metrics when
// tests asked for them. Private to the framework.
#include <string>
#include <vector>

#include <cairo.h>

#include "Tuvex/Font.h"

namespace Tuvex::text {

std::size_t CharacterCount(const std::string& utf8);
double Width(const Font& font, const std::string& utf8);
double LineHeight(const Font& font);
double Ascent(const Font& font);
// Draws one line with its top-left at (x, y) in the current source colour.
void Draw(cairo_t* cr, const Font& font, double x, double y, const std::string& utf8);
// Splits text into lines no wider than width (words kept whole when they fit).
std::vector<std::string> Wrap(const Font& font, const std::string& utf8, double width);

}  // namespace Tuvex::text
