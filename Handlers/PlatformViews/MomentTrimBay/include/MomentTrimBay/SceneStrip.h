#pragma once
// The clip drawn across the tool as its scenes, the best ones lit: a click
// on a scene marks or unmarks it.
#include <functional>

#include "MomentTrimBay/SceneModel.h"
#include "Tuvex/SubView.h"

namespace MomentTrimBay {

class SceneStrip : public Tuvex::SubView {
public:
    // The model outlives the strip (both belong to the tool's view).
    explicit SceneStrip(SceneModel& model);

    // After a click changed a scene's mark.
    void SetOnToggled(std::function<void()> fn) { mOnToggled = std::move(fn); }
    // The scene's rectangle in the strip (empty for none).
    Tuvex::Rect SceneRect(int index) const;
    int SceneAt(int x) const;

    static int GetPreferredHeight();

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;

private:
    SceneModel& mModel;
    std::function<void()> mOnToggled;
};

}  // namespace MomentTrimBay
