#pragma once
// One thumbnail of the Adjust panel: a sample of the setting at one value
// (a swatch of a mid-tone changed as the effect changes a picture), the
// value under it, framed when it is the clip's. A click chooses it.
#include <functional>

#include "ClipOptionsBay/AdjustPanelControls.h"
#include "Tuvex/Color.h"
#include "Tuvex/SubView.h"

namespace ClipOptionsBay {

// The swatch's colour: the panel's mid-tone as the setting at value turns it.
Tuvex::Color AdjustSampleColor(const AdjustSetting& setting, float value);

class AdjustThumbnail : public Tuvex::SubView {
public:
    using Chosen = std::function<void(float value)>;

    void Create(Tuvex::ViewBase* parent, float value, Chosen chosen);
    using SubView::Create;
    float GetValue() const { return mValue; }
    // What it samples now, and whether the clip has its value.
    void Sample(const AdjustSetting& setting, bool current);

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    float mValue = 0;
    Chosen mChosen;
    const AdjustSetting* mSetting = nullptr;
    bool mCurrent = false;
    bool mPressed = false;
};

}  // namespace ClipOptionsBay
