/*
 * Draws one preset tile, a swatch of a sample colour as the setting would change it with the value
 * beneath, and hands the value to a callback when clicked. Create fixes the value and the
 * callback; Sample then says which setting to show and whether the clip has this value now, and
 * repaints. The colour comes from short formulas on channels of 0 to 255, not from the clip's
 * picture or the filter itself.
 */
#include "ClipOptionsBay/AdjustPanelThumbnail.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
// A warm mid-tone, so that every setting shows on it.
constexpr double kSampleRed = 170, kSampleGreen = 130, kSampleBlue = 100;
const int kValueHeight = static_cast<int>(14 * Tuvex::GetViewScaleFactor());

// Adding 0.5 before the cut rounds to the nearest whole. The clamp comes first because converting
// a double outside the type's range is undefined; the top value 255.5 still cuts to 255.
std::uint8_t SampleChannel(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5); }

std::u16string ThumbnailValueText(float value) {
    const int whole = static_cast<int>(value);
    std::string text = whole > 0 ? "+" : "";
    text += std::to_string(whole);
    return qelcore::utility::UTF8to16(text);
}
}  // namespace

// Chosen by parameter name. A value of 0 gives back the sample colour in every branch, and so does
// a name that is not listed.
Tuvex::Color AdjustSampleColor(const AdjustSetting& setting, float value) {
    double r = kSampleRed, g = kSampleGreen, b = kSampleBlue;
    const double v = value / 100.0;
    const std::u16string_view param = setting.param;
    if (param == u"Brightness") {
        // At 50 each channel gains 63.5, so red goes from 170 to 233.5 and is rounded to 234.
        r += v * 127; g += v * 127; b += v * 127;
    } else if (param == u"Contrast") {
        // Stretches the distance from the middle, 128: at 100 red 170 becomes 212 and blue 100
        // becomes 72, at -100 all three meet at 128.
        r = 128 + (r - 128) * (1 + v); g = 128 + (g - 128) * (1 + v); b = 128 + (b - 128) * (1 + v);
    } else if (param == u"Saturation") {
        // The weights are the Rec. 601 luma ones; the sample's grey is 138.54, which all channels
        // reach at -100.
        const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
        r = grey + (r - grey) * (1 + v); g = grey + (g - grey) * (1 + v); b = grey + (b - grey) * (1 + v);
    } else if (param == u"Hue") {
        // Turned about the grey axis by the value in degrees.
        const double angle = value * std::numbers::pi / 180.0, c = std::cos(angle), s = std::sin(angle);
        // The three factors of each row add up to 1, so a grey stays the same grey and the sum of
        // the channels is kept.
        const double k = 1.0 / 3.0, q = std::sqrt(k);
        const double m0 = c + (1 - c) * k, m1 = (1 - c) * k - q * s, m2 = (1 - c) * k + q * s;
        // Each new channel needs all three old ones, so they are copied before r is overwritten.
        const double r0 = r, g0 = g, b0 = b;
        r = m0 * r0 + m1 * g0 + m2 * b0;
        g = m2 * r0 + m0 * g0 + m1 * b0;
        b = m1 * r0 + m2 * g0 + m0 * b0;
    } else if (param == u"Exposure") {
        // Every 50 is one stop: 50 doubles the channels and -50 halves them, red 170 to 85.
        const double gain = std::pow(2.0, value / 50.0);  // stops of light
        r *= gain; g *= gain; b *= gain;
    } else if (param == u"Vibrance") {
        // As saturation, less on colours already strong.
        const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
        // The sample's channels span 70, so the strength is 1 - 70 / 255, about 0.73, and 100
        // stretches the colour by 1.73 rather than 2.
        const double strength = 1.0 - (std::max({r, g, b}) - std::min({r, g, b})) / 255.0;
        r = grey + (r - grey) * (1 + v * strength); g = grey + (g - grey) * (1 + v * strength);
        b = grey + (b - grey) * (1 + v * strength);
    } else if (param == u"Lightness") {
        // Moves towards white above 0 and towards black below: at 50 a channel of 100 goes to
        // 177.5, at -100 to 0.
        const auto light = [v](double channel) { return v > 0 ? channel + (255 - channel) * v : channel * (1 + v); };
        r = light(r); g = light(g); b = light(b);
    } else if (param == u"Temperature") {
        r += v * 60; b -= v * 60;  // warmer: redder and less blue
    } else if (param == u"Tint") {
        g -= v * 50;  // towards magenta
    }
    return {SampleChannel(r), SampleChannel(g), SampleChannel(b)};
}

void AdjustThumbnail::Create(Tuvex::ViewBase* parent, float value, Chosen chosen) {
    mValue = value;
    mChosen = std::move(chosen);
    // Starts with an empty rectangle; the panel's Layout sets the real bounds.
    SubView::Create(parent, Tuvex::Rect());
}

void AdjustThumbnail::Sample(const AdjustSetting& setting, bool current) {
    // Keeps a pointer, so the setting must outlive the tile, as the entries of the settings table
    // do.
    mSetting = &setting;
    mCurrent = current;
    Invalidate();
}

void AdjustThumbnail::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    // At a factor of 1 a tile 122 high gets a swatch of 108 and a label of 14. The swatch keeps at
    // least one pixel when the tile is lower than the label.
    const Tuvex::Rect swatch(client.x, client.y, client.width, std::max(1, client.height - kValueHeight));
    const Tuvex::Rect label(client.x, swatch.y + swatch.height, client.width, client.height - swatch.height);
    // Plain grey until Sample has been called.
    dc.FillRect(swatch, mSetting ? AdjustSampleColor(*mSetting, mValue) : Tuvex::Color(128, 128, 128));
    dc.FrameRect(swatch, mCurrent ? Tuvex::Color(40, 110, 230) : Tuvex::Color(140, 150, 165), mCurrent ? 3.0f : 1.0f);
    if (mPressed) dc.FillRect(swatch, Tuvex::Color(255, 255, 255), 60);
    dc.DrawString(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal")), label, ThumbnailValueText(mValue),
                  Tuvex::Color(20, 20, 20), Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter,
                  Tuvex::Truncate::kEllipsisEnd);
}

bool AdjustThumbnail::LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    mPressed = true;
    Invalidate();
    return true;
}

bool AdjustThumbnail::LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    // A release whose press did not start on this tile is left unhandled.
    if (!mPressed) return false;
    mPressed = false;
    Invalidate();
    // Releasing outside the tile cancels the choice. The press is cleared first, so the tile is
    // already at rest when the callback refreshes the panel.
    if (ClientRect().Contains(point) && mChosen) mChosen(mValue);
    return true;
}

// A press released off the tile (or taken by a drag) ends unpressed.
void AdjustThumbnail::CaptureLostSelf() {
    // Repaints only if a press was really pending.
    if (!std::exchange(mPressed, false)) return;
    Invalidate();
}

}  // namespace ClipOptionsBay
