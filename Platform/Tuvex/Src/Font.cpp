#include "Tuvex/Font.h"

#include <pango/pangocairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>

#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <utility>

#include "Limits.h"
#include "TextEngine.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/Scale.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

namespace {
struct FontEntry {
    double size;  // unscaled pixels
    bool bold;
    bool italic;
    const char* family = "DejaVu Sans";
};

// Timecodes use a compact fixed-pitch face: every character takes one cell,
// so the text keeps its width as the time runs, and eleven characters of the
// small size fit the transport bar's 75-pixel timecode box with the text's
// left inset at every view scale from 1 up (glyph advances are rounded to
// whole pixels: 10.5 already overflows at scale 1.05). The face ships in the
// DejaVu core package, the only fonts the build requires.
constexpr const char* kTimecodeFamily = "DejaVu Sans Mono";

const std::map<std::string, FontEntry>& FontTable() {
    static const std::map<std::string, FontEntry> table = {
        {"fonts.app.small", {10, false, false}},       {"fonts.app.normal", {12, false, false}},
        {"fonts.app.italic", {12, false, true}},       {"fonts.app.bold", {12, true, false}},
        {"fonts.app.large", {14, false, false}},       {"fonts.app.large.bold", {14, true, false}},
        {"fonts.app.small.bold", {10, true, false}},   {"fonts.app.extralarge", {18, false, false}},
        {"fonts.app.extralarge.bold", {18, true, false}},
        {"fonts.kasp.normal", {12, false, false}},     {"fonts.kasp.normal.medium", {13, false, false}},
        {"fonts.kasp.normal.large", {15, false, false}}, {"fonts.kasp.normal.etnlarge", {18, false, false}},
        {"fonts.kasp.bold.medium", {13, true, false}}, {"fonts.kasp.bold.extralarge", {18, true, false}},
        {"fonts.kasp.bold.XXXlarge", {28, true, false}},
        {"fonts.kasp.TimecodeLarge", {20, true, false, kTimecodeFamily}},
        {"fonts.kasp.TimecodeSmall", {10, true, false, kTimecodeFamily}},
    };
    return table;
}

struct FixedMetrics {
    bool on = false;
    double advance = 7.0;
    double lineHeight = 14.0;
    std::map<std::string, std::pair<double, double>> perFont;
};
FixedMetrics& Fixed() {
    static FixedMetrics f;
    return f;
}

std::pair<double, double> FixedFor(const Font& font) {
    const auto& f = Fixed();
    const auto it = f.perFont.find(font.GetID().GetKey());
    return it != f.perFont.end() ? it->second : std::make_pair(f.advance, f.lineHeight);
}

void SetMeasuringOptions(PangoLayout* layout) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
}

// One measuring context for the process (UI thread).
struct Measurer {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = nullptr;
    Measurer() {
        layout = pango_cairo_create_layout(cr);
        SetMeasuringOptions(layout);
    }
    ~Measurer() {
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};
Measurer& GetMeasurer() {
    static Measurer m;
    return m;
}

// What makes two fonts draw alike (the id only names them).
using FontKey = std::tuple<std::string, double, bool, bool>;
FontKey KeyOf(const Font& font) { return {font.GetFamily(), font.GetPixelSize(), font.IsBold(), font.IsItalic()}; }

// Font descriptions are made once per font and kept.
const PangoFontDescription* Describe(const Font& font) {
    struct Entry {
        PangoFontDescription* description = nullptr;
        ~Entry() { pango_font_description_free(description); }
    };
    static std::map<FontKey, std::unique_ptr<Entry>> cache;
    auto& entry = cache[KeyOf(font)];
    if (!entry) {
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, font.GetFamily().c_str());
        pango_font_description_set_absolute_size(d, font.GetPixelSize() * PANGO_SCALE);
        pango_font_description_set_weight(d, font.IsBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(d, font.IsItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        entry = std::make_unique<Entry>();
        entry->description = d;
    }
    return entry->description;
}

void SetUp(PangoLayout* layout, const Font& font, const std::string& utf8) {
    pango_layout_set_font_description(layout, Describe(font));
    pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
}

// A text as the measuring layout lays it out: its logical extents and its
// first line's baseline (Pango units). The layout lets go of the text's lines
// afterwards: kept, the last text measured held memory until the next one.
struct Measured {
    PangoRectangle logical{};
    int baseline = 0;
};
Measured Measure(const Font& font, const std::string& utf8) {
    auto& m = GetMeasurer();
    SetUp(m.layout, font, utf8);
    Measured out;
    pango_layout_get_extents(m.layout, nullptr, &out.logical);
    out.baseline = pango_layout_get_baseline(m.layout);
    pango_layout_set_text(m.layout, "", 0);
    return out;
}

void DrawFixed(cairo_t* cr, PangoLayout* layout, const Font& font, double x, double y, const std::string& utf8) {
    // Each character drawn in its own cell so the ink stays within the
    // measured width.
    const auto [advance, lineHeight] = FixedFor(font);
    std::size_t i = 0, cell = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80) ++len;
        cairo_save(cr);
        const double cx = x + advance * double(cell);
        cairo_rectangle(cr, cx, y, advance, lineHeight);
        cairo_clip(cr);
        SetUp(layout, font, utf8.substr(i, len));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double w = double(logical.width) / PANGO_SCALE, h = double(logical.height) / PANGO_SCALE;
        cairo_move_to(cr, cx + (advance - w) / 2, y + (lineHeight - h) / 2);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
        i += len;
        ++cell;
    }
}
}  // namespace

namespace text {

std::size_t CharacterCount(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {
std::map<std::pair<FontKey, std::string>, double>& KeptWidths() {
    static std::map<std::pair<FontKey, std::string>, double> kept;
    return kept;
}
}  // namespace

void ForgetKeptWidths() { KeptWidths().clear(); }

double Width(const Font& font, const std::string& utf8) {
    if (Fixed().on) return FixedFor(font).first * double(CharacterCount(utf8));
    // Laying a text out is most of measuring it, and views measure the same
    // labels at every layout: each width is kept (a bounded number of them).
    constexpr std::size_t kKeptWidths = 4096;
    auto& kept = KeptWidths();
    auto key = std::make_pair(KeyOf(font), utf8);
    if (const auto it = kept.find(key); it != kept.end()) return it->second;
    double width = 0;
    if (!FindKnownWidth(font, utf8, width)) width = double(Measure(font, utf8).logical.width) / PANGO_SCALE;
    if (kept.size() >= kKeptWidths) kept.clear();
    kept.emplace(std::move(key), width);
    return width;
}

std::string FontFileOf(const Font& font) {
    auto& m = GetMeasurer();
    PangoFont* loaded = pango_context_load_font(pango_layout_get_context(m.layout), Describe(font));
    if (!loaded) return {};
    std::string file;
    if (PANGO_IS_FC_FONT(loaded)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(loaded)), FC_FILE, 0, &path) == FcResultMatch &&
            path)
            file = reinterpret_cast<const char*>(path);
    }
    g_object_unref(loaded);
    return file;
}

double LineHeight(const Font& font) {
    if (Fixed().on) return FixedFor(font).second;
    static std::map<FontKey, double> cache;
    const auto [it, added] = cache.try_emplace(KeyOf(font), 0.0);
    if (added) it->second = double(Measure(font, "Ag").logical.height) / PANGO_SCALE;
    return it->second;
}

double Ascent(const Font& font) {
    if (Fixed().on) return FixedFor(font).second * 0.8;
    return double(Measure(font, "Ag").baseline) / PANGO_SCALE;
}

Layout::Layout(cairo_t* cr) : mCr(cr), mLayout(pango_cairo_create_layout(cr)) { SetMeasuringOptions(mLayout); }

Layout::~Layout() { g_object_unref(mLayout); }

void Layout::Set(const Font& font, const std::string& utf8) {
    mFixed = Fixed().on;
    if (mHasText && utf8 == mText && font.GetID() == mFont.GetID() && font.GetPixelSize() == mFont.GetPixelSize() &&
        font.IsBold() == mFont.IsBold() && font.IsItalic() == mFont.IsItalic() && font.GetFamily() == mFont.GetFamily())
        return;
    mFont = font;
    mText = utf8;
    mHasText = true;
    if (!mFixed) SetUp(mLayout, font, utf8);
}

double Layout::Width() const {
    if (mFixed) return FixedFor(mFont).first * double(CharacterCount(mText));
    PangoRectangle logical;
    pango_layout_get_extents(mLayout, nullptr, &logical);
    return double(logical.width) / PANGO_SCALE;
}

void Layout::Show(double x, double y) {
    if (mFixed) {
        DrawFixed(mCr, mLayout, mFont, x, y, mText);
        mHasText = false;  // the cells replaced the layout's text
        return;
    }
    // No pango_cairo_update_layout: a drawing context only ever translates
    // after it was made (its scale is fixed), translations do not change how
    // text is laid out, and an update would lay the text out again.
    cairo_move_to(mCr, x, y);
    pango_cairo_show_layout(mCr, mLayout);
}

std::vector<std::string> Wrap(const Font& font, const std::string& utf8, double width) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(utf8);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && Width(font, candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace text

Font Font::GetFont(const GDIObjectID& id) {
    const auto& table = FontTable();
    auto it = table.find(id.GetKey());
    Font f;
    if (it == table.end()) {
        internal::ReportOnce("font id", id.GetKey(), __FILE__, __func__);
        it = table.find("fonts.app.normal");
        f.mID = GDIObjectID("fonts.app.normal");
    } else {
        f.mID = id;
    }
    f.mPixelSize = it->second.size * GetViewScaleFactor();
    f.mBold = it->second.bold;
    f.mItalic = it->second.italic;
    f.mFamily = it->second.family;
    return f;
}

double Font::StringWidth(const PlatformString& s) const { return text::Width(*this, qelcore::utility::UTF16to8(s)); }
double Font::FontHeight() const { return text::LineHeight(*this); }
double Font::Ascent() const { return text::Ascent(*this); }

GDIObjectID FontManager::GetFontID(int size, int style) {
    static const char* const kSizes[] = {"small", "normal", "large", "extralarge"};
    const int index = std::clamp(size, 1, 4) - 1;
    std::string key = "fonts.app.";
    if (index == 1) {
        key += (style & 2) ? "bold" : (style & 1) ? "italic" : "normal";
    } else {
        key += kSizes[index];
        if (style & 2) key += ".bold";
    }
    return GDIObjectID(key);
}

namespace Testing {

void EnableFixedFontMetrics(bool on, double advancePerChar, double lineHeight) {
    auto& f = Fixed();
    f.on = on;
    f.advance = advancePerChar;
    f.lineHeight = lineHeight;
    if (!on) f.perFont.clear();
}

void SetFixedFontMetrics(const GDIObjectID& font, double advancePerChar, double lineHeight) {
    Fixed().perFont[font.GetKey()] = {advancePerChar, lineHeight};
}

bool IsFixedFontMetrics() { return Fixed().on; }

}  // namespace Testing

}  // namespace Tuvex
