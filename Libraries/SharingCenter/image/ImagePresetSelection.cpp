// How the image panel narrows the presets to the one selected: resolution
// row, format, quality; or, in the custom layout, the user's presets.
#include <optional>
#include <sstream>
#include <utility>

#include "../Common/CommandIDs.h"
#include "../Common/PanelControls.h"
#include "../Common/QualitySteps.h"
#include "../Common/UserPresets.h"
#include "Dravo/ScriptActions.h"
#include "ImageSettingsView.h"
#include "ImageViewPrivate.h"
#include "qelcore/utility/UTF.h"

namespace StillOut {

using SharingCenter::kCustomPopupID;
using SharingCenter::kFormatPopupID;
using SharingCenter::kQualitySliderID;
using SharingCenter::Localize;

namespace {

Tuvex::Rect FrameOf(const Recipebox::PresetItemRef& preset) {
    const auto r = preset->GetFrameRect();
    return Tuvex::Rect(r.x, r.y, r.width, r.height);
}
}  // namespace

// Null when the index is past the last resolution, which includes the extra row, equal to the
// list's size, that stands for a custom preset. Callers have to test the result.
Recipebox::ResolutionInfo* ImageSettingsView::SelectedResolutionInfo() {
    return mSelectedResolution < mResolutionInfos.size() ? &mResolutionInfos[mSelectedResolution] : nullptr;
}

// Fills list only in the custom layout. Otherwise list is left empty and the resolutions are
// loaded instead; the presets follow once OnFormatSelected knows both resolution and format.
// Without a loader the resolutions keep their old value.
void ImageSettingsView::LoadPresets(std::vector<Recipebox::PresetItemRef>& list) {
    list.clear();
    const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader();
    if (!loader) return;
    if (IsCustom()) {
        list = SharingCenter::LoadUserPresets(*loader, u"Image", mCustomPresetPath, mPrivate->selectedCustomIndex);
        return;
    }
    mResolutionInfos = loader->GetResolutions(u"Image", GetPresetKey());
}

void ImageSettingsView::FillResolutionList() {
    mResolutionLabel.Create(this, mPrivate->resolutionLabel, false);
    mResolutionLabel.SetString(Localize(Texts::kResolution));
    mResolutionLabel.SetFontID(Tuvex::FontManager::GetFontID(1, 2));
    mResolutionLabel.SetTextAlign(0);
    mResolutionLabel.SetTextColorID(SharingCenter::PageTextColor());
    mResolutionLabel.Show();
    for (const Recipebox::ResolutionInfo& info : mResolutionInfos) {
        // Frames are added in the order of mResolutionInfos, so one row index serves both, and
        // OnFormatSelected relies on that. The origin is 0, 0, and a preset has to share it to
        // pass the frame comparison.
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
    // With three resolutions, rows 0 to 2 pick one of them, row 3 is the custom preset row, and a
    // higher row selects nothing.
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
    // Entry IDs start at 1 while positions start at 0. With formats JPEG and PNG, and PNG current,
    // the entries get IDs 1 and 2 and chosen becomes 1. If nothing matches, chosen stays 0.
    for (std::size_t b = 1; b <= formats.size(); ++b) {
        PlatformString text = formats[b - 1];
        PlatformString compared = current;
        // Both sides are localized, since comparing a localized name with a raw one could miss the
        // match.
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
    // Check marks use the position plus 2, here and in OnFormatSelected; the two must agree or an
    // old mark would stay.
    mFormatPopup.SetMenuItemCheck(chosen + 2, true);
    OnFormatSelected();
}

// Shows the preset at mCustomPresetPath with format and quality locked, since neither takes part
// in choosing it. Does nothing without a path; without a loader the earlier selected preset stays.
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
    SharingCenter::ShowFileSizeEstimate(mFileSizeLabel, mFileSizeValue, mPrivate->fileSizeValue, mFileSizeEstimate,
                                        mMeasuringFont, 0);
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

// Turns the popup's position into mCurrentPresets, the presets that fit both resolution and
// format, and then lets the quality step choose among them. It runs on the popup's message and
// directly from OnResolutionSelected, and does nothing on the custom row, where no resolution is
// selected.
void ImageSettingsView::OnFormatSelected() {
    Recipebox::ResolutionInfo* info = SelectedResolutionInfo();
    if (!info) return;
    const int p = mFormatPopup.GetCurrentPosition();
    // An index of -1 means no entry is marked, so there is no mark to move.
    if (mSelectedFormatIndex != -1) {
        mFormatPopup.SetMenuItemCheck(mSelectedFormatIndex + 2, false);
        mSelectedFormatIndex = p;
        mFormatPopup.SetMenuItemCheck(p + 2, true);
    }
    PlatformString format;
    // For GIF the popup holds localized names, so a fixed name is stored and used for the listing
    // instead of the entry's text.
    if (IsGif()) format = u"Animated GIF";
    else if (p >= 0 && std::size_t(p) < mFormatNames.size()) format = mFormatNames[std::size_t(p)];
    info->SetCurrentlySelectedFormat(format);
    const std::uint32_t key = info->GetKey();
    const Tuvex::Rect frame = mResolutionFrames[mSelectedResolution];
    // The cache goes from resolution key to format to presets; a hit on both spares the listing
    // and its frame filter.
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
    // GIF never gets a quality choice, so its check box takes over the slider's row, keeping its
    // own x, width and height.
    if (IsGif()) {
        const Tuvex::Rect& box = mPrivate->checkBox;
        if (mCheckBox.IsCreated()) mCheckBox.SetBounds(Tuvex::Rect(box.x, mSliderRect.y, box.width, box.height));
    } else {
        mCheckBox.Hide();
    }
    if (mQualityChoice) {
        mSlider.SetBounds(SharingCenter::WidenedSliderRect(mSliderRect));
        mQualityLabel.SetBounds(mPrivate->qualityLabel);
        Invalidate();
        SyncQualitySlider();
    } else {
        mSlider.Hide();
        mQualityLabel.Hide();
        if (mCurrentPresets.empty()) mSlider.Enable(false);
        // With nothing to choose, the handler is called directly with step 1, so that
        // mSelectedPreset, the stored quality and the estimate still follow the new list.
        mSlider.SetValue(1.0f);
        OnQualitySliderChanged(1.0f, kQualitySliderID);
        RequestPreviewUpdate();
        Invalidate();
    }
}

// Keeps the format's presets whose frame equals the row's exactly: for a 640 by 480 row, a 640 by
// 481 preset is dropped. A null entry throws, and out then holds just the presets taken before it.
// An empty result is reported but returned normally, so callers must cope with it.
void ImageSettingsView::LoadPresetsForSelectedFormat(const Tuvex::Rect& frame, const PlatformString& format,
                                                     std::vector<Recipebox::PresetItemRef>& out) {
    const std::vector<Recipebox::PresetItemRef> listed = SharingCenter::ListFormatPresets(u"Image", GetPresetKey(), format);
    RequireSequence();
    out.clear();
    for (const Recipebox::PresetItemRef& preset : listed) {
        if (!preset) throw qelcore::classref::NullInterfaceException();
        if (FrameOf(preset) == frame) out.push_back(preset);
    }
    if (out.empty())
        SharingCenter::ReportEmptyListing("Libraries\\SharingCenter\\image\\Src\\ImageSettingsView",
                                          2142,  // not-an-id: the source line the report names
                                          "StillOut::ImageSettingsView::LoadPresetsForSelectedFormat");
}

// Brings slider and preset into step after the list changed. With several presets the slider goes
// to the quality remembered for the resolution, and the handler is called to select that preset.
// Otherwise the steps are hidden and the first preset is taken.
void ImageSettingsView::SyncQualitySlider() {
    if (!mSlider.IsEnabled()) mSlider.Enable(true);
    Recipebox::ResolutionInfo* info = SelectedResolutionInfo();
    if (mCurrentPresets.size() > 1 && info) {
        const int q = SharingCenter::ShowQualitySteps(mSlider, mQualityLabel, mCurrentPresets.size(),
                                                      SharingCenter::RememberedQuality(*info));
        OnQualitySliderChanged(float(q), kQualitySliderID);
    } else {
        SharingCenter::HideQualitySteps(mSlider, mQualityLabel);
        mSelectedPreset = SharingCenter::FirstPreset(mCurrentPresets);
        UpdateFileSizeAndPreview();
    }
}

void ImageSettingsView::OnQualitySliderChanged(float value, std::int32_t controlID) {
    if (controlID != kQualitySliderID) return;
    PostShowSaveViews();
    const int q = SharingCenter::QualityStep(value, mCurrentPresets.size());
    // Stored per resolution, which is where SyncQualitySlider finds it when the row is chosen
    // again.
    if (Recipebox::ResolutionInfo* info = SelectedResolutionInfo()) info->SetCurrentlySelectedQuality(q);
    mSelectedPreset = SharingCenter::PresetAtStep(mCurrentPresets, q);
    UpdateFileSizeAndPreview();
}

void ImageSettingsView::FillCustomPresetPopup() {
    SharingCenter::FillUserPresetPopup(mCustomPopup, mCurrentPresets, mPrivate->selectedCustomIndex);
}

// The estimate and preview are refreshed only when the helper returns true, but the delete button
// is updated either way, since mSelectedPreset may have been replaced before this call, as
// DeletePreset does.
void ImageSettingsView::OnCustomPresetSelected() {
    if (SharingCenter::TakeUserPresetSelection(mCustomPopup, mCurrentPresets, mPrivate->selectedCustomIndex,
                                               mSelectedPreset))
        UpdateFileSizeAndPreview();
    SharingCenter::OfferDeleteFor(*mDeleteButton, mSelectedPreset);
}

bool ImageSettingsView::ObeyCommand(const Tuvex::Command& command) {
    switch (command.GetID()) {
        case SharingCenter::kCmdAdvancedSettings: AdvancedSettings(); return true;
        case SharingCenter::kCmdDeletePreset: DeletePreset(); return true;
        default: return SettingsViewBase::ObeyCommand(command);
    }
}

void ImageSettingsView::AdvancedSettings() {
    PostShowSaveViews();
    std::optional<PlatformString> path = SharingCenter::EditAdvancedSettings(mSelectedPreset);
    if (!path) return;
    // The path is stored before LoadPresets, which passes it on to LoadUserPresets. The popup is
    // then refilled before its selection is read.
    mCustomPresetPath = std::move(*path);
    LoadPresets(mCurrentPresets);
    FillCustomPresetPopup();
    OnCustomPresetSelected();
}

void ImageSettingsView::DeletePreset() {
    PostShowSaveViews();
    if (!SharingCenter::ConfirmAndDeleteUserPreset(mSelectedPreset)) return;
    LoadPresets(mCurrentPresets);
    FillCustomPresetPopup();
    // With no user preset left, the fallback kept by SelectPreset is loaded, or the selection is
    // emptied. This comes before OnCustomPresetSelected, which sets the delete button for whatever
    // is selected.
    if (mCurrentPresets.empty())
        mSelectedPreset = mFallbackPresetPath.empty() ? Recipebox::PresetItemRef()
                                                      : SharingCenter::LoadPresetAt(mFallbackPresetPath);
    OnCustomPresetSelected();
}

// For the custom layout only: the first non-empty path is kept as the fallback for DeletePreset,
// and later calls return at once. It also becomes the selection if no user presets are listed and
// the preset there is not itself a custom one.
void ImageSettingsView::SelectPreset(const PlatformString& presetPath) {
    if (!IsCustom() || !mFallbackPresetPath.empty()) return;
    mFallbackPresetPath = presetPath;
    if (!mCurrentPresets.empty()) return;
    const Recipebox::PresetItemRef preset = SharingCenter::LoadPresetAt(presetPath);
    if (preset && preset->IsCustom()) return;
    mSelectedPreset = preset;
    FillCustomPresetPopup();
}

void ImageSettingsView::OnProjectSettingsChanged() { SelectRowForFrame(true); }

// A custom preset never matches, whether it comes from the custom layout or the custom row.
// Otherwise frame, format and, where there is a choice, quality must all agree.
bool ImageSettingsView::MatchesProjectDefaults() {
    if (IsCustom()) return false;
    if (mSelectedResolution == mResolutionInfos.size() && !mCustomPresetPath.empty()) return false;
    const Recipebox::ResolutionInfo* info = SelectedResolutionInfo();
    if (!info || !mSelectedPreset) return false;
    const int p = mFormatPopup.GetCurrentPosition();
    const PlatformString format = p >= 0 && std::size_t(p) < mFormatNames.size() ? mFormatNames[std::size_t(p)] : PlatformString();
    const bool framesEqual = FrameOf(mSelectedPreset) == SequenceFrame();
    // Adding 0.5 and cutting the fraction rounds the slider, so values from 1.5 to just under 2.5
    // count as step 2, the step taken as the default. Without a quality choice the slider is not
    // looked at.
    if (mQualityChoice)
        return framesEqual && format == info->GetDefaultFormat() && int(mSlider.GetValue() + 0.5f) == 2;
    return framesEqual && format == info->GetDefaultFormat();
}

}  // namespace StillOut
