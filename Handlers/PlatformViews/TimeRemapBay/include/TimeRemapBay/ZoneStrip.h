#pragma once
// The clip drawn across the tool with its time zone and the playhead: a
// press moves the playhead there, a press on a zone's edge drags that
// handle. The playhead's head and the zone are named child marks, so that
// guided steps light them and tests find them; they hand their presses to
// the strip. A '+' beside the playhead's head adds a zone there.
#include <functional>
#include <optional>

#include "TimeRemapBay/ZoneModel.h"
#include "Tuvex/SubView.h"
#include "Tuvex/TextButton.h"

namespace TimeRemapBay {

class ZoneMark : public Tuvex::SubView {
public:
    explicit ZoneMark(const char* name);

protected:
    void PaintSelf(Tuvex::DC& dc) override;
};

class ZoneStrip : public Tuvex::SubView {
public:
    // The model outlives the strip (both belong to the tool's view).
    explicit ZoneStrip(ZoneModel& model);

    // After a press and drag: the playhead moved, or a handle did.
    void SetOnPlayheadMoved(std::function<void()> fn) { mOnPlayheadMoved = std::move(fn); }
    void SetOnZoneAdjusted(std::function<void()> fn) { mOnZoneAdjusted = std::move(fn); }

    // Places the marks after a change of the model.
    void Update();
    // The x of a time in the strip, and back.
    int XOf(TickTime time) const;
    TickTime TimeAt(int x) const;

    ZoneMark& GetPlayheadMark() { return mPlayhead; }
    ZoneMark& GetZoneMark() { return mZone; }

    static int GetPreferredHeight();

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    enum class Drag { kNone, kPlayhead, kStart, kEnd };
    void EndDrag();

    ZoneModel& mModel;
    ZoneMark mZone;
    ZoneMark mPlayhead;
    Tuvex::TextButton mAddAtPlayhead;
    Drag mDrag = Drag::kNone;
    bool mMoved = false;
    std::function<void()> mOnPlayheadMoved;
    std::function<void()> mOnZoneAdjusted;
};

}  // namespace TimeRemapBay
