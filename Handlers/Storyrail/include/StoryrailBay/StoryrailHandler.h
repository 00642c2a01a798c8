#pragma once
// The window a workspace places for the storyboard view: a horizontal scroll
// bar along its bottom and the storyboard view above it. It brings the
// storyboard model up and down, listens to the sequence messages, keeps the
// model's scroll offset in step with the bar and carries out every zoom.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "StoryrailBay/StoryrailAutoScroll.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/IWSPView.h"
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/TickTime.h"
#include "BE/ISequence.h"

namespace Tesk {
class SequenceZoomLimiter;
}
namespace Tuvex {
class ScrollBar;
}

namespace StoryrailBay {

class StoryrailView;

class StoryrailHandler : public Tuvex::WindowImpl, public WSP::IWSPView, public qelcore::messaging::Listener {
public:
    explicit StoryrailHandler(Tuvex::ViewBase* parent = nullptr);
    ~StoryrailHandler() override;

    // WSP::IWSPView: the count of this part; the last Release deletes the window.
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    qelcore::classref::ResultCode QueryInterface(const qelcore::utility::Guid& iid, void** out) override;
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    void Init(Tuvex::Commander* commander) override;
    Tuvex::ViewBase* GetView() override { return this; }
    void SetCoachMarksState(std::uint32_t) override {}
    void ProcessCoachMarksState(std::uint32_t, GE::GEWorkflowMove) override {}
    void UpdateCoachMarksHighlight(std::uint32_t) override {}

    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           qelcore::utility::PlatformString& menuText) override;
    bool ObeyCommand(const Tuvex::Command& command) override;

    WSP::IWSPViewRef GetWSPView();
    std::string GetShortcutContextName() const { return "storyrail"; }
    virtual bool WantsPanEvents();

    void ListenToMessage(const qelcore::messaging::Message& message) override { OnMessage(message); }
    void OnMessage(const qelcore::messaging::Message& message);
    void OnZoomSliderChanged(std::uint32_t first, std::uint32_t position, std::uint32_t maximum);
    void ApplyZoom(double secondsPerPixel);
    void UpdateScrollParameters();
    void ZoomToSequence();
    void GoToNextEdit();
    void GoToPreviousEdit();

    // The integer part in decimal and k truncated decimals.
    static std::u16string FormatDecimal(double value, int decimals);

    StoryrailView* GetStoryrailView() const { return mView.get(); }
    Tuvex::ScrollBar* GetScrollBar() const { return mScrollBar.get(); }
    double GetSavedZoom() const { return mSavedZoom; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    bool MouseWheelSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;

public:
    bool HorizontalScrollSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) override;

private:
    void OnScrollHorizontal(std::int32_t position);
    void OnSequenceOpened(const BE::Ref<BE::ISequence>& sequence);
    void OnSequenceClosed(const BE::Ref<BE::ISequence>& sequence);
    void OnSequenceChanged();
    void OnAutoScroll(std::int32_t delta);
    void OnNavigateSequence(const BE::Ref<BE::ISequence>& sequence, std::int32_t kind);
    void OnZoomGesture(double secondsPerPixel);
    void RefitWorkArea();
    void DropCoachMarksPointer();
    void AfterZoom(bool wasInView);
    void ScrollBy(std::int64_t shift);
    std::int32_t ScrollWidth() const;
    void GoToEdit(bool next);

    std::atomic<std::int32_t> mRefCount{0};
    std::shared_ptr<StoryrailView> mView;
    std::shared_ptr<Tuvex::ScrollBar> mScrollBar;
    // Lent to the model for the edge auto-scroll of drags.
    std::shared_ptr<StoryrailAutoScrollTarget> mAutoScroll;
    Tesk::SequenceZoomLimiter* mZoomLimiter = nullptr;
    qelmediatypes::TickTime mWorkIn = qelmediatypes::kTime_Zero;
    qelmediatypes::TickTime mWorkOut = qelmediatypes::kTime_Zero;
    bool mWorkBarAdjusted = false;
    double mSavedZoom = 0.0;
    // The video clips the row showed after the last sequence change it
    // heard of; a change that adds clips may offer the best-frame hint.
    std::size_t mVideoClipsAtLastChange = 0;
    qelcore::utility::ImmutableString mSequenceStation;
};

// The class factory's callback: a new window with one reference, handed out
// as its WSP::IWSPView.
void CreateStoryrailHandler(qelcore::classref::InterfaceRef<>& out);
// Registers the window's class under WSP::kStoryrailClassID.
void RegisterStoryrailHandlerClass();

}  // namespace StoryrailBay
