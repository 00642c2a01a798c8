/*
 * Declares the audio panel's view, which narrows the user's choice of format and quality, or of an
 * own preset, to one current preset and turns it into flow data and output info for the save. The
 * controls are members, and the view listens on the message station it registers for them. The
 * host drives it through the public overrides, while the getters hand out its state and controls.
 * Some rectangles and texts sit in PrivateImpl, which is only declared here.
 */
#pragma once
// The audio panel. Track: a list of formats, a quality slider stepping
// through the chosen format's presets (lowest first), the work-area box and
// a file-size estimate. Custom: a drop-down of the user's presets, Advanced
// Settings, Delete Preset and the work-area box.
#include <cstdint>
#include <memory>
#include <vector>

#include "../Common/SettingsViewBase.h"
#include "Recipebox/PresetItem.h"
#include "Recipebox/PresetLoader.h"
#include "Tesk/AdvancedListView.h"
#include "Tesk/ScrollableContainer.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/Font.h"
#include "Tuvex/Static.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "qelcore/messaging/Message.h"

namespace SoundOut {

using SC::InterfaceRef;
using SharingCenter::PlatformString;

// Must equal the ID of the Custom entry in the plugin's sub-destination table. IsCustom compares
// the two as text, and a mismatch would give the Custom page the Track layout.
inline constexpr const char* kCustomID = "B35A3537-389B-4357-A0D1-E72A9FBE2388";

class AudioSettingsView final : public SharingCenter::SettingsViewBase, public qelcore::messaging::Listener {
public:
    AudioSettingsView();
    ~AudioSettingsView() override;

    bool ObeyCommand(const Tuvex::Command& command) override;
    void Show(bool show = true) override;

    InterfaceRef<SC::IFlowData> BuildFlowData() override;
    void FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) override;
    void SelectPreset(const PlatformString& presetPath) override;

    void ListenToMessage(const qelcore::messaging::Message& message) override;

    bool IsCustom() const;
    const Recipebox::PresetItemRef& GetCurrentPreset() const { return mCurrentPreset; }
    const std::vector<Recipebox::PresetItemRef>& GetPresets() const { return mPresets; }
    const std::vector<Recipebox::AudioFormatInfo>& GetFormats() const { return mFormats; }
    std::uint32_t GetSelectedFormatRow() const { return mSelectedFormatRow; }
    std::uint64_t GetFileSizeEstimate() const { return mFileSizeEstimate; }
    bool IsQualityRowShown() const { return mQualityRowShown; }
    Tesk::AdvancedListView& GetFormatList() { return mList; }
    Tesk::ScrollableContainer& GetListContainer() { return mContainer; }
    Tuvex::FloatSliderControl& GetQualitySlider() { return mSlider; }
    Tuvex::CheckBoxControl& GetWorkAreaBox() { return mCheckBox; }
    Tuvex::ThemeCapsulePopupMenu& GetCustomPopup() { return mCustomPopup; }
    const Tuvex::Static& GetQualityCaption() const { return mQualityCaption; }
    const Tuvex::Static& GetFileSizeCaption() const { return mFileSizeCaption; }
    const Tuvex::Static& GetFileSizeValue() const { return mFileSizeValue; }
    const Tuvex::ThemeButton* GetDeleteButton() const { return mDeleteButton.get(); }
    const Tuvex::Rect& GetQualityRowRect() const { return mSliderRect; }
    // Defined out of line, because PrivateImpl is incomplete here.
    const Tuvex::Rect& GetCheckBoxRect() const;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    struct PrivateImpl;

    virtual void ComputeLayout();
    virtual void LoadPresets(std::vector<Recipebox::PresetItemRef>& list);
    virtual void OnPopupSelectionChanged(std::int32_t controlID);

    void OnCheckBoxControlChanged();
    long long DurationTicks(const BE::Ref<BE::ISequence>& sequence) const;
    void UpdateFileSizeEstimate();
    void UpdateFileSizeAndPreview();

    void FillFormatList();
    void OnFormatSelected(std::uint32_t row);
    void LoadPresetsForSelectedFormat(const PlatformString& format, std::vector<Recipebox::PresetItemRef>& out);
    void SyncQualitySlider();
    void OnQualitySliderChanged(float value, std::int32_t controlID);
    void FillCustomPresetPopup();
    void OnCustomPresetSelected();
    void AdvancedSettings();
    void DeletePreset();
    Recipebox::AudioFormatInfo* SelectedFormat();

    // Declared ahead of the controls whose constructors receive it: members are initialized in
    // declaration order, so moving it below them would hand them an unbuilt string.
    SC::ImmutableString mStation;
    PlatformString mAdvancedTitle;
    PlatformString mCheckBoxTitle;
    Tuvex::Static mFormatCaption;
    Tuvex::Static mQualityCaption;
    Tuvex::Static mFileSizeCaption;
    Tuvex::Static mFileSizeValue;
    Tuvex::ThemeButton mAdvancedButton;
    Tuvex::CheckBoxControl mCheckBox;
    Tesk::ScrollableContainer mContainer;
    Tesk::AdvancedListView mList;
    Tuvex::FloatSliderControl mSlider;
    std::vector<Recipebox::AudioFormatInfo> mFormats;
    std::vector<PlatformString> mFormatStrings;
    std::uint32_t mSelectedFormatRow = 0;
    // The plain quality row: the marks are painted against it, while the slider control itself
    // gets a widened version.
    Tuvex::Rect mSliderRect;
    Tuvex::Font mCaptionFont;
    Tuvex::Font mMeasuringFont;
    Tuvex::Font mSmallFont;
    Tuvex::Font mValueFont;
    // Data rate times whole seconds, kept up to date in the Track layout only. It is 0 with no
    // preset, no sequence or a sequence that ends at zero.
    std::uint64_t mFileSizeEstimate = 0;
    // May be empty, so it has to be tested before use; BuildFlowData throws without it.
    Recipebox::PresetItemRef mCurrentPreset;
    std::vector<Recipebox::PresetItemRef> mPresets;
    bool mQualityRowShown = true;
    PlatformString mSavedPresetPath;
    PlatformString mRequestedPresetPath;
    Tuvex::ThemeCapsulePopupMenu mCustomPopup;
    Tuvex::Static mPresetCaption;
    PlatformString mDeleteText;
    // Made in the constructor for both layouts, but given a window only in the custom one.
    std::unique_ptr<Tuvex::ThemeButton> mDeleteButton;
    Tuvex::Rect mDeleteRect;
    // Points to an incomplete type here, so the destructor has to be defined where PrivateImpl is
    // complete, as the view's source does.
    std::unique_ptr<PrivateImpl> mPrivate;
};

}  // namespace SoundOut
