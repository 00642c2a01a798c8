/*
 * Declares the view behind the image panel, the IDs that decide its layout and the type of its
 * preset cache. The host drives it through the public overrides, while messages from controls and
 * the project come in through ListenToMessage and reach the private handlers. Those handlers share
 * the selection state kept here: resolution, format, current presets and selected preset.
 * Rectangles and the custom layout's data sit behind mPrivate, so they can change without touching
 * this header.
 */
#pragma once
// The still-image panel. Frame and GIF: a list of resolutions, a format
// pop-up, a quality slider ("low" to "high"), for GIF a work-area box, and a
// file-size estimate. Custom: a pop-up of the user's presets, Advanced
// Settings and Delete Preset. Exactly one preset is selected at a time: the
// one the flow data carries.
#include <cstdint>
#include <map>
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

namespace StillOut {

using SC::InterfaceRef;
using SharingCenter::PlatformString;

// Both IDs must equal the GIF and Custom entries in the sub-destination table of StillOut.cpp. If
// they drift apart, IsGif and IsCustom are both false and the panel takes the Frame layout. Frame
// has no constant because it is simply what remains.
inline constexpr const char* kGifID = "58FA5139-96E7-47BC-B0B9-DE3C6E88414A";
inline constexpr const char* kCustomID = "59D63B38-D07C-47E7-8966-650306D54083";

// Resolution key → format text → the presets found for them.
using PresetCache = std::map<std::uint32_t, std::map<PlatformString, std::vector<Recipebox::PresetItemRef>>>;

class ImageSettingsView final : public SharingCenter::SettingsViewBase, public qelcore::messaging::Listener {
public:
    ImageSettingsView();
    ~ImageSettingsView() override;

    // Window.
    bool ObeyCommand(const Tuvex::Command& command) override;
    void Show(bool show = true) override;

    // Settings view.
    void AttachToHost(Tuvex::OSWindow* parent, const SC::ImmutableString& hostStation) override;
    // Needs a selected preset: without one, or if the plug-in table creates no flow data, it
    // throws NullInterfaceException.
    InterfaceRef<SC::IFlowData> BuildFlowData() override;
    // Also posts the GIF duration message to the host, so a call with a null info still has an
    // effect.
    void FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) override;
    void SelectPreset(const PlatformString& presetPath) override;

    void ListenToMessage(const qelcore::messaging::Message& message) override;

    // What the panel shows and holds.
    bool IsGif() const;
    bool IsCustom() const;
    const SC::ImmutableString& GetStation() const { return mStation; }
    // May be empty. BuildFlowData then throws, the size estimate is 0 and FillOutputInfo sets only
    // its flags.
    const Recipebox::PresetItemRef& GetSelectedPreset() const { return mSelectedPreset; }
    const std::vector<Recipebox::PresetItemRef>& GetCurrentPresets() const { return mCurrentPresets; }
    const std::vector<Recipebox::ResolutionInfo>& GetResolutionInfos() const { return mResolutionInfos; }
    std::uint32_t GetSelectedResolution() const { return mSelectedResolution; }
    // 0 also stands for no estimate: no active sequence, a sequence of zero length, no preset or
    // no positive data rate. The custom layout doesn't update it.
    std::uint64_t GetFileSizeEstimate() const { return mFileSizeEstimate; }
    bool HasQualityChoice() const { return mQualityChoice; }
    const Tesk::AdvancedListView& GetResolutionList() const { return mList; }
    Tesk::AdvancedListView& GetResolutionList() { return mList; }
    Tesk::ScrollableContainer& GetListContainer() { return mContainer; }
    Tuvex::ThemeCapsulePopupMenu& GetFormatPopup() { return mFormatPopup; }
    Tuvex::ThemeCapsulePopupMenu& GetCustomPopup() { return mCustomPopup; }
    Tuvex::FloatSliderControl& GetQualitySlider() { return mSlider; }
    Tuvex::CheckBoxControl& GetWorkAreaBox() { return mCheckBox; }
    const Tuvex::Static& GetQualityLabel() const { return mQualityLabel; }
    const Tuvex::Static& GetFileSizeLabel() const { return mFileSizeLabel; }
    const Tuvex::Static& GetFileSizeValue() const { return mFileSizeValue; }
    const Tuvex::ThemeButton& GetAdvancedButton() const { return mAdvancedButton; }
    // The pointer belongs to the view and is valid as long as the view is; the button's window
    // exists only in the custom layout.
    const Tuvex::ThemeButton* GetDeleteButton() const { return mDeleteButton.get(); }
    // The rectangle ComputeLayout gave the slider (before widening).
    const Tuvex::Rect& GetSliderRect() const { return mSliderRect; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    // Defined in ImageViewPrivate.h. The view's destructor must stay in a source file that
    // includes it, because unique_ptr can only delete a complete type.
    struct PrivateImpl;

    virtual void ComputeLayout();
    virtual void EmptyHook() {}
    virtual void LoadPresets(std::vector<Recipebox::PresetItemRef>& list);
    virtual void OnPopupSelectionChanged(std::int32_t controlID);

    // Creation.
    void CreatePopup(Tuvex::ThemeCapsulePopupMenu& popup, const Tuvex::Rect& rect, int commandID,
                     const PlatformString& caption);
    void CreateFormatPopup();
    void SelectRowForFrame(bool onlyWithTwoRows);

    // Messages and their reactions.
    void OnCheckBoxControlChanged();
    void UpdateFileSizeEstimate();
    void UpdateFileSizeAndPreview();
    void ShowFileSize();
    float CheckGifDuration();
    // Ask this, not the box alone: a Frame panel has a checked but hidden box.
    bool WorkAreaCounts();

    // Preset selection.
    void FillResolutionList();
    void OnResolutionSelected(std::uint32_t row);
    void UseCustomPresetPath();
    void OnFormatSelected();
    void LoadPresetsForSelectedFormat(const Tuvex::Rect& frame, const PlatformString& format,
                                      std::vector<Recipebox::PresetItemRef>& out);
    void SyncQualitySlider();
    void OnQualitySliderChanged(float value, std::int32_t controlID);
    void FillCustomPresetPopup();
    void OnCustomPresetSelected();
    void OnProjectSettingsChanged();
    bool MatchesProjectDefaults();
    void AdvancedSettings();
    void DeletePreset();
    Recipebox::ResolutionInfo* SelectedResolutionInfo();

    // Must stay above the controls. Members are initialised in the order of declaration, and
    // several controls take the station in their constructor; further down, they would receive a
    // string that is not built yet.
    SC::ImmutableString mStation;
    PlatformString mSelectedFormatText;
    PlatformString mAdvancedTitle;
    PlatformString mWorkAreaTitle;

    Tuvex::Static mResolutionLabel;
    Tuvex::Static mQualityLabel;
    Tuvex::Static mFileSizeLabel;
    Tuvex::Static mFileSizeValue;
    Tuvex::Static mFormatLabel;
    Tuvex::ThemeButton mAdvancedButton;
    Tuvex::CheckBoxControl mCheckBox;
    // Declared before mList, so it is constructed first and destroyed after the list.
    Tesk::ScrollableContainer mContainer;
    Tesk::AdvancedListView mList;
    Tuvex::FloatSliderControl mSlider;
    Tuvex::ThemeCapsulePopupMenu mFormatPopup;
    Tuvex::ThemeCapsulePopupMenu mCustomPopup;
    Tuvex::Static mPresetLabel;
    std::unique_ptr<Tuvex::ThemeButton> mDeleteButton;

    std::vector<Recipebox::ResolutionInfo> mResolutionInfos;
    // Runs parallel to the list's rows: the index of a matching frame is used as the row to
    // select, so both must be filled in the same order.
    std::vector<Tuvex::Rect> mResolutionFrames;
    std::uint32_t mSelectedResolution = 0;
    std::vector<PlatformString> mFormatNames;
    Tuvex::Rect mSliderRect;
    // The fonts are set in FinishCreateSelf. ComputeLayout measures with all but mSmallFont, which
    // PaintSelf uses for the quality marks.
    Tuvex::Font mLabelFont;
    Tuvex::Font mMeasuringFont;
    Tuvex::Font mSmallFont;
    Tuvex::Font mValueFont;
    Tuvex::Font mBoldLabelFont;
    std::uint64_t mFileSizeEstimate = 0;
    Recipebox::PresetItemRef mSelectedPreset;
    std::vector<Recipebox::PresetItemRef> mCurrentPresets;
    // Starts at -1, which is no valid index, until a format is selected.
    std::int32_t mSelectedFormatIndex = -1;
    bool mQualityChoice = true;
    bool mGif = false;
    PresetCache mPresetCache;
    PlatformString mCustomPresetPath;
    PlatformString mFallbackPresetPath;
    // Set in the constructor and used everywhere without a null test.
    std::unique_ptr<PrivateImpl> mPrivate;
};

}  // namespace StillOut
