/*
 * Draws the model's scenes as a row of blocks, marked ones in their own colour, and turns a left
 * click into a toggle of the scene under it. Painting and hit testing both take their geometry
 * from SceneRect, so the blocks drawn and the blocks clicked stay aligned. The marks live in the
 * model, which is read again at every paint.
 */
#include "MomentTrimBay/SceneStrip.h"

#include <algorithm>

#include "MomentTrimBay/MomentTrimControls.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"

namespace MomentTrimBay {

namespace {
int StripScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kInset = StripScaled(10);
const int kGap = StripScaled(2);
const Tuvex::Color kBestColour(240, 160, 40);
const Tuvex::Color kOtherColour(90, 90, 100);
}  // namespace

SceneStrip::SceneStrip(SceneModel& model) : mModel(model) { SetName(kControl_BestScenes); }

int SceneStrip::GetPreferredHeight() { return StripScaled(56); }

Tuvex::Rect SceneStrip::SceneRect(int index) const {
    const int count = mModel.GetSceneCount();
    if (index < 0 || index >= count) return {};
    const Tuvex::Rect r = ClientRect();
    // At least one pixel per scene, so left and right differ even in a very narrow view.
    const int width = std::max(r.width - 2 * kInset, count);
    const int left = kInset + width * index / count, right = kInset + width * (index + 1) / count;
    return Tuvex::Rect(left, kInset, std::max(right - left - kGap, 1), std::max(r.height - 2 * kInset, 1));
}

int SceneStrip::SceneAt(int x) const {
    for (int i = 0; i < mModel.GetSceneCount(); ++i) {
        const Tuvex::Rect r = SceneRect(i);
        // The gap after a block counts as part of it.
        if (x >= r.x && x < r.x + r.width + kGap) return i;
    }
    return -1;
}

void SceneStrip::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect r = ClientRect();
    dc.FillRect(r, Tuvex::ColorManager::GetColor(Tuvex::kColor_Base));
    for (int i = 0; i < mModel.GetSceneCount(); ++i)
        dc.FillRect(SceneRect(i), mModel.IsMarked(i) ? kBestColour : kOtherColour);
    dc.FrameRect(r, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray));
}

bool SceneStrip::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    // A click in the side inset gives -1, which Toggle refuses, so nothing is repainted or
    // reported.
    if (!mModel.Toggle(SceneAt(point.x))) return false;
    Invalidate();
    if (mOnToggled) mOnToggled();
    return true;
}

}  // namespace MomentTrimBay
