/*
 * Declares a view whose state flows one way: creation fills mPresets, selection picks
 * mCurrentPreset from them, and the output methods read that pick. The getters expose the results
 * without changing them.
 */
#pragma once
// The quick export's panel: an illustration and three texts; no choice for
// the user. The preset follows the width of the movie's frame.
#include <cstdint>
#include <vector>

#include "../Common/SettingsViewBase.h"
#include "Recipebox/PresetItem.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Static.h"
#include "qelcore/messaging/Message.h"

namespace FastOut {

using SharingCenter::PlatformString;
using SC::InterfaceRef;

class QuickSettingsView final : public SharingCenter::SettingsViewBase, public qelcore::messaging::Listener {
public:
    QuickSettingsView();
    ~QuickSettingsView() override;

    bool ObeyCommand(const Tuvex::Command& command) override;
    void Show(bool show = true) override;

    InterfaceRef<SC::IFlowData> BuildFlowData() override;
    void FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) override;
    // Ignores the path, since the frame width alone decides the preset.
    void SelectPreset(const PlatformString& presetPath) override;

    // The view is never put on a station; nothing reaches it.
    void ListenToMessage(const qelcore::messaging::Message&) override {}

    const Recipebox::PresetItemRef& GetCurrentPreset() const { return mCurrentPreset; }
    std::uint64_t GetFileSizeEstimate() const { return mFileSizeEstimate; }
    const Tuvex::Static& GetTitleText() const { return mTitle; }
    const Tuvex::Static& GetInfoText() const { return mInfo; }
    const Tuvex::Static& GetNoteText() const { return mNote; }
    const Tuvex::Bitmap& GetIllustration() const { return mIllustration; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;

private:
    void SelectPresetForSequenceFrame();
    // False creates the text controls, true moves those already created; a second call with false
    // would create them again.
    void PlaceTexts(bool measured);

    // Null before creation and whenever mPresets is empty.
    Recipebox::PresetItemRef mCurrentPreset;
    // Kept in the loader's order, which matters: it settles ties and supplies the fallback.
    std::vector<Recipebox::PresetItemRef> mPresets;
    // Set by FillOutputInfo; 0 means no estimate.
    std::uint64_t mFileSizeEstimate = 0;
    Tuvex::Bitmap mIllustration;
    Tuvex::Static mTitle;
    Tuvex::Static mInfo;
    Tuvex::Static mNote;
};

}  // namespace FastOut
