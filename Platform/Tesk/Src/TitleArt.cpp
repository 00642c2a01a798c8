/*
 * Draws a title's text and background into a caller's ARGB pixels with Cairo and Pango, and works
 * out where an animated title stands at a given time. TitleOffsetAt gives an offset in shares of
 * the picture, which the caller passes on to DrawTitleArt. Font, weight, size and animation come
 * from the title's ITitleFormat; a title without it gets defaults and no animation.
 */
#include "Tesk/TitleArt.h"

#include <algorithm>
#include <string>

#include <pango/pangocairo.h>

#include "BE/ITitleFormat.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {
// The numbers are the starting offset in picture widths and heights; y grows downwards, so 1
// starts below the picture and -1 above it.
constexpr TitleAnimation kAnimations[] = {
    {u"Fly In from Left", -1, 0},
    {u"Fly In from Right", 1, 0},
    {u"Rise from Bottom", 0, 1},
    {u"Drop from Top", 0, -1},
};

void SetSource(cairo_t* cr, std::uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          ((argb >> 24) & 0xFF) / 255.0);
}

BE::Ref<BE::ITitleFormat> FormatOf(const BE::ITitleText& title) {
    // Asking for an interface changes nothing of the title.
    return qelcore::classref::QueryInterfaceRef<BE::ITitleFormat>(const_cast<BE::ITitleText*>(&title));
}

const TitleAnimation* AnimationOf(const BE::ITitleText& title) {
    const BE::Ref<BE::ITitleFormat> format = FormatOf(title);
    if (!format) return nullptr;
    const auto name = format->GetAnimation();
    // The name must match exactly; an unknown or empty one counts as no animation.
    for (const TitleAnimation& animation : kAnimations)
        if (name == animation.name) return &animation;
    return nullptr;
}
}  // namespace

std::span<const TitleAnimation> TitleAnimations() { return kAnimations; }

TitleOffset TitleOffsetAt(const BE::ITitleText& title, double seconds) {
    const TitleAnimation* animation = AnimationOf(title);
    // Before the start and from the end on, the title rests in its place.
    if (!animation || seconds < 0.0 || seconds >= kTitleAnimationSeconds) return {};
    // Eased out: quick at first, settling into place.
    const double left = 1.0 - seconds / kTitleAnimationSeconds;
    // Halfway through, left is 0.5 and away 0.25, so three quarters of the way is already done; a
    // title from the left then stands at -0.25 widths.
    const double away = left * left;
    return {animation->fromX * away, animation->fromY * away};
}

bool DrawTitleArt(const BE::ITitleText& title, std::uint8_t* pixels, int width, int height, int stride,
                  TitleOffset offset, TitleFrame frame) {
    // Cairo writes whole rows of stride bytes, so a shorter stride than it needs for this width is
    // refused before the buffer is touched.
    if (!pixels || width <= 0 || height <= 0 || stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width))
        return false;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    if (frame != TitleFrame{}) {
        // The title's picture moved and scaled as a clip's is: about its middle.
        cairo_translate(cr, frame.centreX * width, frame.centreY * height);
        cairo_scale(cr, std::max(frame.scale, 0.0), std::max(frame.scale, 0.0));
        // Cairo applies the last call first: the picture's middle goes to the origin, is scaled
        // there, then lands on the frame's centre. A centre of 0.5, 0.5 with scale 1 changes
        // nothing.
        cairo_translate(cr, -width / 2.0, -height / 2.0);
    }
    // A fully transparent background is skipped and the caller's pixels show through; nothing here
    // clears them.
    if (const std::uint32_t bg = title.GetBackgroundColor(); bg >> 24) {
        SetSource(cr, bg);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_fill(cr);
    }
    std::string family = qelcore::utility::UTF16to8(BE::kDefaultTitleFont);
    bool bold = true;
    int size = BE::kDefaultTitleSize;
    if (const BE::Ref<BE::ITitleFormat> format = FormatOf(title)) {
        if (const auto named = qelcore::utility::UTF16to8(format->GetFontFamily()); !named.empty()) family = named;
        bold = format->IsBold();
        size = std::clamp(format->GetFontSize(), BE::kMinTitleSize, BE::kMaxTitleSize);
    }
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // The size is a percentage of the picture's height: 10 at 1080 lines gives 108 pixels. An
    // absolute size keeps the screen's resolution out of it, so a title looks alike at every
    // picture size.
    pango_font_description_set_absolute_size(font, std::max(1.0, height * size / 100.0) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Nine tenths of the width, which with the 0.05 start below leaves equal margins on both
    // sides.
    pango_layout_set_width(layout, static_cast<int>(width * 0.9 * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    const std::string text = qelcore::utility::UTF16to8(title.GetText());
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    // The height is known only after layout, since wrapping may add lines; centring uses the
    // measured one.
    cairo_move_to(cr, width * 0.05 + offset.x * width, (height - textHeight) / 2.0 + offset.y * height);
    SetSource(cr, title.GetTextColor());
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    // Flushing makes sure that pending drawing has reached the caller's pixels before the surface
    // goes.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return true;
}

}  // namespace Tesk
