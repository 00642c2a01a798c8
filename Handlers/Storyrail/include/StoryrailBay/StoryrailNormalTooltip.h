#pragma once
// The tooltip a storyboard track view shows over its items: a persistent
// tool tip just below a point of the owner view (the pointer), taken down
// 3000 ms after it shows; mouse input that reaches it goes on to the owner
// view.
#include "Tuvex/PersistentToolTip.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WeakRef.h"

namespace StoryrailBay {

class StoryrailNormalTooltip : public Tuvex::SubView {
public:
    static constexpr int kHideTimerID = 107;
    static constexpr int kHideDelayMilliseconds = 3000;

    explicit StoryrailNormalTooltip(Tuvex::ViewBase* parent);
    ~StoryrailNormalTooltip() override;

    void SetOwnerView(Tuvex::ViewBase* owner) { mOwner = owner; }
    void SetAnchor(const Tuvex::Point& anchor) { mAnchor = anchor; }
    void SetText(const qelcore::utility::PlatformString& text);
    virtual void SetShown(bool shown);
    virtual bool IsShown() const { return mShown; }
    virtual void SetLiveText(bool live) { mLiveText = live; }
    virtual bool IsLiveText() const { return mLiveText; }
    bool IsTimerRunning() const { return mTimerRunning; }
    const Tuvex::PersistentToolTip& GetToolTip() const { return mToolTip; }

    bool HorizontalScrollSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool TimerNotifySelf(int timerID) override;

private:
    Tuvex::Point ToOwner(const Tuvex::Point& point) const;

    Tuvex::PersistentToolTip mToolTip;
    Tuvex::WeakRef<Tuvex::ViewBase> mOwner;
    Tuvex::Point mAnchor{0, 0};
    qelcore::utility::PlatformString mText;
    bool mShown = false;
    bool mLiveText = false;
    bool mTimerRunning = false;
};

}  // namespace StoryrailBay
