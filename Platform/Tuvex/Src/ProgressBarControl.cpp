/*
 * Draws a bar that fills from the left, in bitmaps or plain colours, with an optional percentage
 * on top. The setters store their values unchecked and ask for a repaint; limits are applied when
 * the filled width is worked out.
 */
#include "Tuvex/ProgressBarControl.h"

#include <algorithm>
#include <string>

#include "Tuvex/DC.h"

namespace Tuvex {

ProgressBarControl::ProgressBarControl(ViewBase* parent, bool showPercentage)
    : SubView(parent), mShowPercentage(showPercentage) {}

void ProgressBarControl::SetRange(int minimum, int maximum) {
    mMin = minimum;
    mMax = maximum;
    Invalidate();
}

void ProgressBarControl::SetValue(int value) {
    mValue = value;
    Invalidate();
}

void ProgressBarControl::SetImages(const Bitmap& bar, const Bitmap& background) {
    mBar = bar;
    mBackground = background;
    Invalidate();
}

int ProgressBarControl::GetFilledWidth() const {
    const int width = ClientRect().width;
    // An empty or reversed range leaves nothing to divide by: the bar is full once the value
    // reaches the maximum, otherwise empty.
    if (mMax <= mMin) return mValue >= mMax ? width : 0;
    const double fraction = std::clamp((double(mValue) - mMin) / (double(mMax) - mMin), 0.0, 1.0);
    return int(fraction * width);
}

void ProgressBarControl::PaintSelf(DC& dc) {
    const Rect client = ClientRect();
    if (mBackground.IsValid()) {
        dc.FillRect(client, mBackground);
    } else {
        dc.FillRect(client, Color(200, 200, 200));
    }
    const Rect filled(client.x, client.y, GetFilledWidth(), client.height);
    if (filled.width > 0) {
        if (mBar.IsValid()) {
            dc.FillRect(filled, mBar);
        } else {
            dc.FillRect(filled, Color(60, 120, 220));
        }
    }
    if (mShowPercentage && mMax > mMin) {
        // The text follows the pixels drawn, and both steps round down: at width 30 and range 0 to
        // 100, value 99 fills 29 pixels and reads 96%.
        const int percent = client.width > 0 ? GetFilledWidth() * 100 / client.width : 0;
        const std::string text = std::to_string(percent) + "%";
        dc.DrawString(Font::GetFont(FontManager::GetFontID(1, 0)), client, PlatformString(text.begin(), text.end()),
                      Color(0, 0, 0), Align::kCenter, VerticalAlignment::kCenter);
    }
}

}  // namespace Tuvex
