// How the audio panel keeps one preset current: a format row and a quality,
// or in the custom layout one of the user's presets.
#include <algorithm>

#include "../Common/Layout.h"
#include "../Common/PanelControls.h"
#include "../Common/Texts.h"
#include "AudioSettingsView.h"
#include "AudioViewPrivate.h"
#include "Kasp/File.h"
#include "Recipebox/PresetCompiler.h"
#include "Tuvex/Color.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/debug/Debug.h"

namespace SoundOut {

using SharingCenter::Localize;
using SharingCenter::U;

namespace {
constexpr std::int32_t kQualitySliderID = 11116;
constexpr std::int32_t kCustomPopupID = 11114;
}  // namespace

Recipebox::AudioFormatInfo* AudioSettingsView::SelectedFormat() {
    return mSelectedFormatRow < mFormats.size() ? &mFormats[mSelectedFormatRow] : nullptr;
}

void AudioSettingsView::LoadPresets(std::vector<Recipebox::PresetItemRef>& list) {
    list.clear();
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    if (!loader) return;
    if (IsCustom()) {
        list = loader->GetUserPresets(u"Audio");
        if (!mSavedPresetPath.empty())
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] && list[i]->GetPath() == mSavedPresetPath) mPrivate->selectedDropDownIndex = std::uint16_t(i);
        return;
    }
    mFormats = loader->GetAudioFormats(u"Audio", GetPresetKey());
}

void AudioSettingsView::FillFormatList() {
    SharingCenter::CreateLabel(mFormatCaption, this, mPrivate->formatCaption, Localize(Texts::kFormat),
                               Tuvex::FontManager::GetFontID(1, 2), Tuvex::kColor_DarkGray);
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
        if (mCheckBox.IsCreated()) mCheckBox.SetBounds(Tuvex::Rect(box.x, mSliderRect.y, box.width, box.height));
        mSlider.SetValue(1.0f);
        OnQualitySliderChanged(1.0f, kQualitySliderID);
        RequestPreviewUpdate();
        Invalidate();
    } else {
        mSlider.SetBounds(WidenedSliderRect());
        mQualityCaption.SetBounds(mPrivate->qualityCaption);
        if (mCheckBox.IsCreated()) mCheckBox.SetBounds(box);
        Invalidate();
        SyncQualitySlider();
    }
}

void AudioSettingsView::LoadPresetsForSelectedFormat(const PlatformString& format,
                                                     std::vector<Recipebox::PresetItemRef>& out) {
    std::vector<Recipebox::PresetItemRef> listed;
    if (const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader()) {
        Tuvex::Cursor::SetWaitCursor();
        listed = loader->GetPresets(u"Audio", GetPresetKey(), format);
        Tuvex::Cursor::SetArrowCursor();
    }
    out.clear();
    for (const auto& preset : listed)
        if (preset) out.push_back(preset);
    if (out.empty() && !mPrivate->emptyListingReported) {
        mPrivate->emptyListingReported = true;
        qelcore::debug::BreakAfterAssertDialog("outPresetList.size()",
                                               "Libraries\\SharingCenter\\audio\\Src\\AudioSettingsView",
                                               "SoundOut::AudioSettingsView::LoadPresetsForSelectedFormat");
    }
}

void AudioSettingsView::SyncQualitySlider() {
    if (!mSlider.IsEnabled()) mSlider.Enable(true);
    const std::size_t n = mPresets.size();
    Recipebox::AudioFormatInfo* format = SelectedFormat();
    if (n > 1 && format) {
        mSlider.Enable(true);
        mSlider.Show();
        mQualityCaption.Show();
        mSlider.SetMaximumValue(1.0f);
        mSlider.SetMaximumValue(float(n));
        mSlider.SetStepCount(int(n), true);
        int q = format->GetCurrentlySelectedQuality();
        if (q == -1) {
            format->SetCurrentlySelectedQuality(2);
            q = 2;
        }
        q = std::clamp(q, 1, int(n));
        mSlider.SetValue(float(q));
        OnQualitySliderChanged(float(q), kQualitySliderID);
    } else {
        mSlider.Enable(false);
        mSlider.Hide();
        mQualityCaption.Hide();
        mCurrentPreset = mPresets.empty() ? Recipebox::PresetItemRef() : mPresets.front();
        UpdateFileSizeAndPreview();
    }
}

void AudioSettingsView::OnQualitySliderChanged(float value, std::int32_t controlID) {
    if (controlID != kQualitySliderID) return;
    PostShowSaveViews();
    const int n = int(mPresets.size());
    const int i = std::clamp(int(value + 0.5f), 1, std::max(1, n));
    if (Recipebox::AudioFormatInfo* format = SelectedFormat()) format->SetCurrentlySelectedQuality(i);
    mCurrentPreset = n == 0 ? Recipebox::PresetItemRef() : mPresets[std::size_t(i - 1)];
    UpdateFileSizeAndPreview();
}

void AudioSettingsView::FillCustomPresetPopup() {
    mCustomPopup.RemoveAllEntries();
    if (mPresets.empty()) {
        mCustomPopup.SetCaption(Localize(Texts::kNoCustomPresets));
        return;
    }
    for (std::size_t i = 0; i < mPresets.size(); ++i) {
        if (!mPresets[i]) throw qelcore::classref::NullInterfaceException();
        mCustomPopup.AppendEntry(std::int32_t(std::uint16_t(i + 1)), mPresets[i]->GetName());
    }
    std::uint16_t& index = mPrivate->selectedDropDownIndex;
    if (index >= mPresets.size()) index = 0;
    mCustomPopup.SelectEntryAtPosition(index, true, {});
    mCustomPopup.SetMenuItemCheck(index + 2, true);
}

void AudioSettingsView::OnCustomPresetSelected() {
    if (!mPresets.empty()) {
        std::uint16_t& index = mPrivate->selectedDropDownIndex;
        mCustomPopup.SetMenuItemCheck(index + 2, false);
        index = std::uint16_t(std::max(0, mCustomPopup.GetCurrentPosition()));
        mCustomPopup.SetMenuItemCheck(index + 2, true);
        if (index < mPresets.size()) mCurrentPreset = mPresets[index];
        UpdateFileSizeAndPreview();
    }
    const bool deletable = mCurrentPreset && mCurrentPreset->IsCustom();
    mDeleteButton->Enable(deletable);
    mDeleteButton->Show(deletable);
}

void AudioSettingsView::OnPopupSelectionChanged(std::int32_t controlID) {
    if (controlID != kCustomPopupID) return;
    PostShowSaveViews();
    OnCustomPresetSelected();
}

bool AudioSettingsView::ObeyCommand(const Tuvex::Command& command) {
    switch (command.GetID()) {
        case 1003: AdvancedSettings(); return true;
        case 1004: DeletePreset(); return true;
        default: return SettingsViewBase::ObeyCommand(command);
    }
}

void AudioSettingsView::AdvancedSettings() {
    PostShowSaveViews();
    if (!mCurrentPreset) return;
    Tuvex::Cursor::SetWaitCursor();
    const Recipebox::PresetCompilerRef compiler = Recipebox::GetPresetCompiler(mCurrentPreset, false);
    Tuvex::Cursor::SetArrowCursor();
    if (!compiler) return;
    PlatformString path;
    if (!compiler->EditAdvancedSettings(path)) return;
    mSavedPresetPath = path;
    LoadPresets(mPresets);
    FillCustomPresetPopup();
    OnCustomPresetSelected();
}

void AudioSettingsView::DeletePreset() {
    PostShowSaveViews();
    const auto answer = Tuvex::MessageBoxW(Localize(Texts::kDeleteQuestion), Localize(Texts::kWarningTitle),
                                           static_cast<Tuvex::MBFlag::Type>(16), static_cast<Tuvex::MBIcon::Type>(16),
                                           Tuvex::MBResult::kNone, {}, {}, {});
    if (answer != 32) return;
    // Only a preset the user made is ever removed; factory files stay.
    if (!mCurrentPreset || !mCurrentPreset->IsCustom()) return;
    if (Kasp::File::Delete(mCurrentPreset->GetPath()) < 0) return;
    LoadPresets(mPresets);
    FillCustomPresetPopup();
    if (mPresets.empty()) {
        const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
        mCurrentPreset = loader && !mRequestedPresetPath.empty() ? loader->LoadPreset(mRequestedPresetPath, 0)
                                                                 : Recipebox::PresetItemRef();
    }
    OnCustomPresetSelected();
}

void AudioSettingsView::SelectPreset(const PlatformString& presetPath) {
    if (!IsCustom() || !mRequestedPresetPath.empty()) return;
    mRequestedPresetPath = presetPath;
    if (!mPresets.empty()) return;
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    const Recipebox::PresetItemRef preset = loader ? loader->LoadPreset(presetPath, 0) : Recipebox::PresetItemRef();
    if (preset && preset->IsCustom()) return;
    mCurrentPreset = preset;
    FillCustomPresetPopup();
}

}  // namespace SoundOut
