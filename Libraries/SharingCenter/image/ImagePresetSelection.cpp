// How the image panel narrows the presets to the one selected: resolution
// row, format, quality; or, in the custom layout, the user's presets.
#include <algorithm>
#include <sstream>

#include "../Common/Layout.h"
#include "../Common/OutputTexts.h"
#include "../Common/Texts.h"
#include "Dravo/ScriptActions.h"
#include "ImageSettingsView.h"
#include "ImageViewPrivate.h"
#include "Kasp/File.h"
#include "Recipebox/PresetCompiler.h"
#include "Tesk/Workflow.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace StillOut {

using SharingCenter::Localize;
using SharingCenter::U;

namespace {
constexpr std::int32_t kQualitySliderID = 11116;
constexpr std::int32_t kCustomPopupID = 11114;
constexpr std::int32_t kFormatPopupID = 11115;

Tuvex::Rect FrameOf(const Recipebox::PresetItemRef& preset) {
    const auto r = preset->GetFrameRect();
    return Tuvex::Rect(r.x, r.y, r.width, r.height);
}
}  // namespace

Recipebox::ResolutionInfo* ImageSettingsView::SelectedResolutionInfo() {
    return mSelectedResolution < mResolutionInfos.size() ? &mResolutionInfos[mSelectedResolution] : nullptr;
}

void ImageSettingsView::LoadPresets(std::vector<Recipebox::PresetItemRef>& list) {
    list.clear();
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    if (!loader) return;
    if (IsCustom()) {
        list = loader->GetUserPresets(u"Image");
        if (!mCustomPresetPath.empty()) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] && list[i]->GetPath() == mCustomPresetPath) mPrivate->selectedCustomIndex = std::uint16_t(i);
        }
        return;
    }
    mResolutionInfos = loader->GetResolutions(u"Image", GetPresetKey());
}

void ImageSettingsView::FillResolutionList() {
    mResolutionLabel.Create(this, mPrivate->resolutionLabel, false);
    mResolutionLabel.SetString(Localize(Texts::kResolution));
    mResolutionLabel.SetFontID(Tuvex::FontManager::GetFontID(1, 2));
    mResolutionLabel.SetTextAlign(0);
    mResolutionLabel.SetTextColorID(Tuvex::kColor_DarkGray);
    mResolutionLabel.Show();
    for (const Recipebox::ResolutionInfo& info : mResolutionInfos) {
        mResolutionFrames.emplace_back(0, 0, info.GetWidth(), info.GetHeight());
        std::ostringstream text;
        text << info.GetWidth() << " X " << info.GetHeight();
        mList.InsertItem(info.GetDisplayStringName(), qelcore::utility::UTF8to16(text.str()), {});
    }
}

void ImageSettingsView::OnResolutionSelected(std::uint32_t row) {
    PostShowSaveViews();
    mFormatPopup.RemoveAllEntries();
    mFormatNames.clear();
    if (row > mResolutionInfos.size()) return;
    mSelectedResolution = row;
    if (row == mResolutionInfos.size()) {
        UseCustomPresetPath();
        return;
    }
    mFormatPopup.Enable(true);
    mSlider.Enable(true);
    Recipebox::ResolutionInfo& info = mResolutionInfos[row];
    const std::vector<PlatformString>& formats = info.GetContainingFormats();
    if (formats.empty()) {
        // Nothing to offer: no format, no preset, nothing to estimate.
        mFormatPopup.Enable(false);
        mCurrentPresets.clear();
        mSelectedPreset = {};
        mQualityChoice = false;
        mSlider.Enable(false);
        mSlider.Hide();
        mQualityLabel.Hide();
        UpdateFileSizeAndPreview();
        Invalidate();
        return;
    }
    PlatformString current = info.GetCurrentlySelectedFormat();
    if (current.empty()) current = info.GetDefaultFormat();
    int chosen = 0;
    for (std::size_t b = 1; b <= formats.size(); ++b) {
        PlatformString text = formats[b - 1];
        PlatformString compared = current;
        if (IsGif()) {
            text = Dravo::MUI::GetLocalizedName(text);
            compared = Dravo::MUI::GetLocalizedName(current);
        }
        mFormatPopup.AppendEntry(std::int32_t(b), text);
        mFormatNames.push_back(text);
        if (text == compared) chosen = int(b) - 1;
    }
    mSelectedFormatIndex = chosen;
    mSelectedFormatText = IsGif() ? Dravo::MUI::GetLocalizedName(formats[std::size_t(chosen)]) : formats[std::size_t(chosen)];
    mFormatPopup.SelectEntryAtPosition(chosen, true, {});
    mFormatPopup.SetMenuItemCheck(chosen + 2, true);
    OnFormatSelected();
}

void ImageSettingsView::UseCustomPresetPath() {
    if (mCustomPresetPath.empty()) return;
    if (const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader())
        mSelectedPreset = loader->LoadPreset(mCustomPresetPath, 1);
    mFormatPopup.RemoveAllEntries();
    mFormatNames.clear();
    mFormatPopup.AppendEntry(1, u"Custom");
    mFormatPopup.Enable(false);
    mSlider.SetMaximumValue(1.0f);
    mSlider.SetMaximumValue(3.0f);
    mSlider.SetStepCount(3, true);
    mSlider.Enable(false);
    UpdateFileSizeEstimate();
    if (mFileSizeEstimate != 0) {
        mFileSizeLabel.Show();
        mFileSizeValue.Show();
        const PlatformString text = SharingCenter::FormatFileSizeText(float(mFileSizeEstimate));
        mFileSizeValue.SetString(text);
        mPrivate->fileSizeValue.width = int(mMeasuringFont.StringWidth(text));
        if (mFileSizeValue.IsCreated()) mFileSizeValue.SetBounds(mPrivate->fileSizeValue);
    } else {
        mFileSizeLabel.Hide();
        mFileSizeValue.Hide();
    }
    PostUpdatePreviewView();
}

void ImageSettingsView::OnPopupSelectionChanged(std::int32_t controlID) {
    if (controlID == kCustomPopupID) {
        PostShowSaveViews();
        OnCustomPresetSelected();
    } else if (controlID == kFormatPopupID) {
        PostShowSaveViews();
        OnFormatSelected();
    }
}

void ImageSettingsView::OnFormatSelected() {
    Recipebox::ResolutionInfo* info = SelectedResolutionInfo();
    if (!info) return;
    const int p = mFormatPopup.GetCurrentPosition();
    if (mSelectedFormatIndex != -1) {
        mFormatPopup.SetMenuItemCheck(mSelectedFormatIndex + 2, false);
        mSelectedFormatIndex = p;
        mFormatPopup.SetMenuItemCheck(p + 2, true);
    }
    PlatformString format;
    if (IsGif()) format = u"Animated GIF";
    else if (p >= 0 && std::size_t(p) < mFormatNames.size()) format = mFormatNames[std::size_t(p)];
    info->SetCurrentlySelectedFormat(format);
    const std::uint32_t key = info->GetKey();
    const Tuvex::Rect frame = mResolutionFrames[mSelectedResolution];
    const auto cached = mPresetCache.find(key);
    if (cached == mPresetCache.end()) {
        std::vector<Recipebox::PresetItemRef> result;
        LoadPresetsForSelectedFormat(frame, format, result);
        mCurrentPresets = result;
        mPresetCache[key] = {{format, result}};
    } else if (const auto listed = cached->second.find(format); listed == cached->second.end()) {
        LoadPresetsForSelectedFormat(frame, format, mCurrentPresets);
    } else {
        mCurrentPresets = listed->second;
    }
    // No presets offer no quality to choose either.
    mQualityChoice = mCurrentPresets.size() > 1 && !IsGif();
    if (IsGif()) {
        const Tuvex::Rect& box = mPrivate->checkBox;
        if (mCheckBox.IsCreated()) mCheckBox.SetBounds(Tuvex::Rect(box.x, mSliderRect.y, box.width, box.height));
    } else {
        mCheckBox.Hide();
    }
    if (mQualityChoice) {
        mSlider.SetBounds(WidenedSliderRect());
        mQualityLabel.SetBounds(mPrivate->qualityLabel);
        Invalidate();
        SyncQualitySlider();
    } else {
        mSlider.Hide();
        mQualityLabel.Hide();
        if (mCurrentPresets.empty()) mSlider.Enable(false);
        mSlider.SetValue(1.0f);
        OnQualitySliderChanged(1.0f, kQualitySliderID);
        RequestPreviewUpdate();
        Invalidate();
    }
}

void ImageSettingsView::LoadPresetsForSelectedFormat(const Tuvex::Rect& frame, const PlatformString& format,
                                                     std::vector<Recipebox::PresetItemRef>& out) {
    std::vector<Recipebox::PresetItemRef> listed;
    if (const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader()) {
        Tuvex::Cursor::SetWaitCursor();
        listed = loader->GetPresets(u"Image", GetPresetKey(), format);
        Tuvex::Cursor::SetArrowCursor();
    }
    RequireSequence();
    out.clear();
    for (const Recipebox::PresetItemRef& preset : listed) {
        if (!preset) throw qelcore::classref::NullInterfaceException();
        if (FrameOf(preset) == frame) out.push_back(preset);
    }
    if (out.empty() && !mPrivate->emptyListingReported) {
        mPrivate->emptyListingReported = true;
        qelcore::debug::BreakAfterAssertDialog(
            "outPresetList.size()",
            "Libraries\\SharingCenter\\image\\Src\\ImageSettingsView",
            "StillOut::ImageSettingsView::LoadPresetsForSelectedFormat");
    }
}

void ImageSettingsView::SyncQualitySlider() {
    if (!mSlider.IsEnabled()) mSlider.Enable(true);
    const std::size_t n = mCurrentPresets.size();
    Recipebox::ResolutionInfo* info = SelectedResolutionInfo();
    if (n > 1 && info) {
        mSlider.Enable(true);
        mSlider.Show();
        mQualityLabel.Show();
        mSlider.SetMaximumValue(1.0f);
        mSlider.SetMaximumValue(float(n));
        mSlider.SetStepCount(int(n), true);
        int q = info->GetCurrentlySelectedQuality();
        if (q == -1) {
            info->SetCurrentlySelectedQuality(2);
            q = 2;
        }
        q = std::clamp(q, 1, int(n));
        mSlider.SetValue(float(q));
        OnQualitySliderChanged(float(q), kQualitySliderID);
    } else {
        mSlider.Enable(false);
        mSlider.Hide();
        mQualityLabel.Hide();
        mSelectedPreset = mCurrentPresets.empty() ? Recipebox::PresetItemRef() : mCurrentPresets.front();
        UpdateFileSizeAndPreview();
    }
}

void ImageSettingsView::OnQualitySliderChanged(float value, std::int32_t controlID) {
    if (controlID != kQualitySliderID) return;
    PostShowSaveViews();
    const int n = int(mCurrentPresets.size());
    const int q = std::clamp(int(value + 0.5f), 1, std::max(1, n));
    if (Recipebox::ResolutionInfo* info = SelectedResolutionInfo()) info->SetCurrentlySelectedQuality(q);
    mSelectedPreset = n == 0 ? Recipebox::PresetItemRef() : mCurrentPresets[std::size_t(q - 1)];
    UpdateFileSizeAndPreview();
}

void ImageSettingsView::FillCustomPresetPopup() {
    mCustomPopup.RemoveAllEntries();
    if (mCurrentPresets.empty()) {
        mCustomPopup.SetCaption(Localize(Texts::kNoCustomPresets));
        return;
    }
    for (std::size_t i = 0; i < mCurrentPresets.size(); ++i) {
        if (!mCurrentPresets[i]) throw qelcore::classref::NullInterfaceException();
        mCustomPopup.AppendEntry(std::int32_t(i + 1), mCurrentPresets[i]->GetName());
    }
    std::uint16_t& index = mPrivate->selectedCustomIndex;
    if (index >= mCurrentPresets.size()) index = 0;
    mCustomPopup.SelectEntryAtPosition(index, true, {});
    mCustomPopup.SetMenuItemCheck(index + 2, true);
}

void ImageSettingsView::OnCustomPresetSelected() {
    if (!mCurrentPresets.empty()) {
        std::uint16_t& index = mPrivate->selectedCustomIndex;
        mCustomPopup.SetMenuItemCheck(index + 2, false);
        index = std::uint16_t(std::max(0, mCustomPopup.GetCurrentPosition()));
        mCustomPopup.SetMenuItemCheck(index + 2, true);
        if (index < mCurrentPresets.size()) mSelectedPreset = mCurrentPresets[index];
        UpdateFileSizeAndPreview();
    }
    const bool deletable = mSelectedPreset && mSelectedPreset->IsCustom();
    mDeleteButton->Enable(deletable);
    mDeleteButton->Show(deletable);
}

bool ImageSettingsView::ObeyCommand(const Tuvex::Command& command) {
    switch (command.GetID()) {
        case 1003: AdvancedSettings(); return true;
        case 1004: DeletePreset(); return true;
        default: return SettingsViewBase::ObeyCommand(command);
    }
}

void ImageSettingsView::AdvancedSettings() {
    PostShowSaveViews();
    if (!mSelectedPreset) return;
    Tuvex::Cursor::SetWaitCursor();
    const Recipebox::PresetCompilerRef compiler = Recipebox::GetPresetCompiler(mSelectedPreset, false);
    Tuvex::Cursor::SetArrowCursor();
    if (!compiler) return;
    PlatformString path;
    if (!compiler->EditAdvancedSettings(path)) return;
    mCustomPresetPath = path;
    LoadPresets(mCurrentPresets);
    FillCustomPresetPopup();
    OnCustomPresetSelected();
}

void ImageSettingsView::DeletePreset() {
    PostShowSaveViews();
    const auto answer = Tuvex::MessageBoxW(Localize(Texts::kDeleteQuestion), Localize(Texts::kWarningTitle),
                                           static_cast<Tuvex::MBFlag::Type>(16), static_cast<Tuvex::MBIcon::Type>(16),
                                           Tuvex::MBResult::kNone, {}, {}, {});
    if (answer != 32) return;
    // Only a preset the user made is ever removed; factory files stay.
    if (!mSelectedPreset || !mSelectedPreset->IsCustom()) return;
    if (Kasp::File::Delete(mSelectedPreset->GetPath()) < 0) return;
    LoadPresets(mCurrentPresets);
    FillCustomPresetPopup();
    if (mCurrentPresets.empty()) {
        const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
        mSelectedPreset = loader && !mFallbackPresetPath.empty() ? loader->LoadPreset(mFallbackPresetPath, 0)
                                                                 : Recipebox::PresetItemRef();
    }
    OnCustomPresetSelected();
}

void ImageSettingsView::SelectPreset(const PlatformString& presetPath) {
    if (!IsCustom() || !mFallbackPresetPath.empty()) return;
    mFallbackPresetPath = presetPath;
    if (!mCurrentPresets.empty()) return;
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    const Recipebox::PresetItemRef preset = loader ? loader->LoadPreset(presetPath, 0) : Recipebox::PresetItemRef();
    if (preset && preset->IsCustom()) return;
    mSelectedPreset = preset;
    FillCustomPresetPopup();
}

void ImageSettingsView::OnProjectSettingsChanged() { SelectRowForFrame(true); }

bool ImageSettingsView::MatchesProjectDefaults() {
    if (IsCustom()) return false;
    if (mSelectedResolution == mResolutionInfos.size() && !mCustomPresetPath.empty()) return false;
    const Recipebox::ResolutionInfo* info = SelectedResolutionInfo();
    if (!info || !mSelectedPreset) return false;
    const int p = mFormatPopup.GetCurrentPosition();
    const PlatformString format = p >= 0 && std::size_t(p) < mFormatNames.size() ? mFormatNames[std::size_t(p)] : PlatformString();
    const bool framesEqual = FrameOf(mSelectedPreset) == SequenceFrame();
    if (mQualityChoice)
        return framesEqual && format == info->GetDefaultFormat() && int(mSlider.GetValue() + 0.5f) == 2;
    return framesEqual && format == info->GetDefaultFormat();
}

}  // namespace StillOut
