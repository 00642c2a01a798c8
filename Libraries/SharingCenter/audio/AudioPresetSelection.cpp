// How the audio panel keeps one preset current: a format row and a quality,
// or in the custom layout one of the user's presets.
#include <optional>
#include <utility>

#include "../Common/CommandIDs.h"
#include "../Common/PanelControls.h"
#include "../Common/QualitySteps.h"
#include "../Common/UserPresets.h"
#include "AudioSettingsView.h"
#include "AudioViewPrivate.h"
#include "Tuvex/Color.h"

namespace SoundOut {

using SharingCenter::kCustomPopupID;
using SharingCenter::kQualitySliderID;
using SharingCenter::Localize;

// Points into mFormats, so the result must not be kept across LoadPresets, which replaces that
// list. It is null when the row is out of range, as with an empty list. Changes made through it
// stay in the list, which is how each format remembers its quality.
Recipebox::AudioFormatInfo* AudioSettingsView::SelectedFormat() {
    return mSelectedFormatRow < mFormats.size() ? &mFormats[mSelectedFormatRow] : nullptr;
}

// Fills the given list in the custom layout alone. Otherwise it loads the formats and leaves the
// list empty, because presets then arrive per format through OnFormatSelected. Without a loader
// the list ends empty and the formats stay as they were.
void AudioSettingsView::LoadPresets(std::vector<Recipebox::PresetItemRef>& list) {
    list.clear();
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    if (!loader) return;
    if (IsCustom()) {
        list = SharingCenter::LoadUserPresets(*loader, u"Audio", mSavedPresetPath, mPrivate->selectedDropDownIndex);
        return;
    }
    mFormats = loader->GetAudioFormats(u"Audio", GetPresetKey());
}

void AudioSettingsView::FillFormatList() {
    SharingCenter::CreateLabel(mFormatCaption, this, mPrivate->formatCaption, Localize(Texts::kFormat),
                               Tuvex::FontManager::GetFontID(1, 2), SharingCenter::PageTextColor());
    // Both lists grow in step, so a row number means the same format in mList, mFormatStrings and
    // mFormats. OnFormatSelected relies on this when it checks the row against mFormats and then
    // indexes mFormatStrings. Nothing is cleared here, so a second run would break the match.
    for (const Recipebox::AudioFormatInfo& format : mFormats) {
        mFormatStrings.push_back(format.GetFormat());
        mList.InsertItem(format.GetDisplayStringName(), {}, {});
    }
}

void AudioSettingsView::OnFormatSelected(std::uint32_t row) {
    PostShowSaveViews();
    if (row >= mFormats.size()) return;
    mSelectedFormatRow = row;
    mSlider.Enable(true);
    LoadPresetsForSelectedFormat(mFormatStrings[row], mPresets);
    // Decided for each format: one preset leaves nothing to choose.
    mQualityRowShown = mPresets.size() > 1;
    const Tuvex::Rect& box = mPrivate->checkBox;
    if (!mQualityRowShown) {
        mSlider.Hide();
        mQualityCaption.Hide();
        // The check box moves up to the hidden slider's height and keeps its own x and size; the
        // other branch puts it back.
        if (mCheckBox.IsCreated()) mCheckBox.SetBounds(Tuvex::Rect(box.x, mSliderRect.y, box.width, box.height));
        mSlider.SetValue(1.0f);
        // Called directly, so that the preset becomes current whether or not setting the slider's
        // value sends a notification.
        OnQualitySliderChanged(1.0f, kQualitySliderID);
        RequestPreviewUpdate();
        Invalidate();
    } else {
        mSlider.SetBounds(SharingCenter::WidenedSliderRect(mSliderRect));
        mQualityCaption.SetBounds(mPrivate->qualityCaption);
        if (mCheckBox.IsCreated()) mCheckBox.SetBounds(box);
        Invalidate();
        SyncQualitySlider();
    }
}

void AudioSettingsView::LoadPresetsForSelectedFormat(const PlatformString& format,
                                                     std::vector<Recipebox::PresetItemRef>& out) {
    const std::vector<Recipebox::PresetItemRef> listed = SharingCenter::ListFormatPresets(u"Audio", GetPresetKey(), format);
    // The loader's presets in its order, less any empty entry: a quality step
    // on one would make no preset current, and a move of the slider would
    // then end in an exception (the estimate and the flow data need one)
    // instead of a choice. An empty listing is reported below.
    out.clear();
    // A listing of three with one empty entry leaves two presets, and the quality steps are
    // counted from those two.
    for (const auto& preset : listed)
        if (preset) out.push_back(preset);
    if (out.empty())
        SharingCenter::ReportEmptyListing("Libraries\\SharingCenter\\audio\\Src\\AudioSettingsView", __LINE__,
                                          "SoundOut::AudioSettingsView::LoadPresetsForSelectedFormat");
}

// Brings the slider and the current preset in line with the selected format. With several presets
// it restores the remembered quality and goes through OnQualitySliderChanged as a user's move
// would; otherwise it hides the steps and takes the first preset, leaving the remembered quality
// alone.
void AudioSettingsView::SyncQualitySlider() {
    if (!mSlider.IsEnabled()) mSlider.Enable(true);
    Recipebox::AudioFormatInfo* format = SelectedFormat();
    if (mPresets.size() > 1 && format) {
        const int q = SharingCenter::ShowQualitySteps(mSlider, mQualityCaption, mPresets.size(),
                                                      SharingCenter::RememberedQuality(*format));
        OnQualitySliderChanged(float(q), kQualitySliderID);
    } else {
        SharingCenter::HideQualitySteps(mSlider, mQualityCaption);
        mCurrentPreset = SharingCenter::FirstPreset(mPresets);
        UpdateFileSizeAndPreview();
    }
}

void AudioSettingsView::OnQualitySliderChanged(float value, std::int32_t controlID) {
    if (controlID != kQualitySliderID) return;
    PostShowSaveViews();
    const int i = SharingCenter::QualityStep(value, mPresets.size());
    // Stored before the preset is looked up, so that coming back to this format finds the same
    // step again.
    if (Recipebox::AudioFormatInfo* format = SelectedFormat()) format->SetCurrentlySelectedQuality(i);
    mCurrentPreset = SharingCenter::PresetAtStep(mPresets, i);
    UpdateFileSizeAndPreview();
}

void AudioSettingsView::FillCustomPresetPopup() {
    SharingCenter::FillUserPresetPopup(mCustomPopup, mPresets, mPrivate->selectedDropDownIndex);
}

void AudioSettingsView::OnCustomPresetSelected() {
    if (SharingCenter::TakeUserPresetSelection(mCustomPopup, mPresets, mPrivate->selectedDropDownIndex, mCurrentPreset))
        UpdateFileSizeAndPreview();
    // Runs even when no new selection was taken, because the current preset may have changed by
    // other means, as after a deletion.
    SharingCenter::OfferDeleteFor(*mDeleteButton, mCurrentPreset);
}

void AudioSettingsView::OnPopupSelectionChanged(std::int32_t controlID) {
    if (controlID != kCustomPopupID) return;
    PostShowSaveViews();
    OnCustomPresetSelected();
}

bool AudioSettingsView::ObeyCommand(const Tuvex::Command& command) {
    switch (command.GetID()) {
        case SharingCenter::kCmdAdvancedSettings: AdvancedSettings(); return true;
        case SharingCenter::kCmdDeletePreset: DeletePreset(); return true;
        default: return SettingsViewBase::ObeyCommand(command);
    }
}

void AudioSettingsView::AdvancedSettings() {
    PostShowSaveViews();
    std::optional<PlatformString> path = SharingCenter::EditAdvancedSettings(mCurrentPreset);
    if (!path) return;
    // The path has to be stored before the reload, which passes it to the user preset listing. The
    // popup is then refilled from the new list, and the selection is read from the popup last. An
    // edit that returned no path leaves everything as it was.
    mSavedPresetPath = std::move(*path);
    LoadPresets(mPresets);
    FillCustomPresetPopup();
    OnCustomPresetSelected();
}

void AudioSettingsView::DeletePreset() {
    PostShowSaveViews();
    if (!SharingCenter::ConfirmAndDeleteUserPreset(mCurrentPreset)) return;
    LoadPresets(mPresets);
    FillCustomPresetPopup();
    // With no user presets left, the panel falls back to the preset first asked for through
    // SelectPreset, or to none. This is settled before the call below, which passes the current
    // preset on to the delete button.
    if (mPresets.empty())
        mCurrentPreset = mRequestedPresetPath.empty() ? Recipebox::PresetItemRef()
                                                      : SharingCenter::LoadPresetAt(mRequestedPresetPath);
    OnCustomPresetSelected();
}

// Takes effect in the custom layout alone, and just for the first path that is not empty. The path
// is remembered even when user presets exist and nothing changes at once, since DeletePreset may
// need it later.
void AudioSettingsView::SelectPreset(const PlatformString& presetPath) {
    if (!IsCustom() || !mRequestedPresetPath.empty()) return;
    mRequestedPresetPath = presetPath;
    if (!mPresets.empty()) return;
    const Recipebox::PresetItemRef preset = SharingCenter::LoadPresetAt(presetPath);
    // A user's own preset is not made current this way, though its path stays remembered. A path
    // that fails to load does pass this check and leaves no preset current.
    if (preset && preset->IsCustom()) return;
    mCurrentPreset = preset;
    FillCustomPresetPopup();
}

}  // namespace SoundOut
