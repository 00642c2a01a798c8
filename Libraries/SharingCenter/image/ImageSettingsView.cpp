/*
 * Runs one settings panel with two layouts, chosen by comparing the sub-destination ID with two
 * constants: custom gets a preset pop-up and two buttons, everything else a resolution list,
 * format pop-up and slider, with the work-area box shown for GIF only. Creation and resizing both
 * take their rectangles from ComputeLayout. Messages from the controls and the project enter
 * through ListenToMessage, which hands each to one handler. The handlers work on shared state,
 * above all the selected preset and the work-area box, and BuildFlowData and FillOutputInfo read
 * that state when the host asks for the result.
 */
#include "ImageSettingsView.h"

#include "../Common/CommandIDs.h"
#include "../Common/FlowDataBase.h"
#include "../Common/Layout.h"
#include "../Common/ModuleHolder.h"
#include "../Common/PanelControls.h"
#include "../Common/PluginTable.h"
#include "../Common/PresetOutputInfo.h"
#include "../Common/Texts.h"
#include "../Common/WorkArea.h"
#include "BE/ProjectSettingsChangedMessage.h"
#include "Dravo/ScriptActions.h"
#include "Dravo/Stations.h"
#include "ImageViewPrivate.h"
#include "Tesk/Resources.h"
#include "Tesk/ViewMessages.h"
#include "Tesk/Workflow.h"
#include "Tuvex/Application.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/ResourceCollection.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace StillOut {

using SharingCenter::kCustomPopupID;
using SharingCenter::kFormatPopupID;
using SharingCenter::kQualitySliderID;
using SharingCenter::Localize;
using SharingCenter::U;

namespace {

using SharingCenter::AutomationEnabled;
using SharingCenter::InSpecialMode;

int Width(const Tuvex::Font& font, const PlatformString& text) { return SharingCenter::TextWidth(font, text); }
int Height(const Tuvex::Font& font) { return SharingCenter::TextHeight(font); }

void PrepareLabel(Tuvex::Static& label, Tuvex::ViewBase* parent, const Tuvex::Rect& rect, const PlatformString& text,
                  const Tuvex::GDIObjectID& font, const Tuvex::GDIObjectID& color) {
    SharingCenter::CreateLabel(label, parent, rect, text, font, color);
}

}  // namespace

// The container and the list are given each other's address. The container is built first, so the
// &mList it receives points to a list that is not constructed yet.
ImageSettingsView::ImageSettingsView()
    : SettingsViewBase(qelcore::utility::Guid("{0D50495C-B238-476B-9281-4F8AC076A038}")),
      mStation(qelcore::messaging::RegisterUniqueStation()),
      mAdvancedButton(this, SharingCenter::kCmdAdvancedSettings, false, -1),
      mCheckBox(this, 105, mStation),
      mContainer(mStation, &mList, true, false, false),
      mList(&mContainer, mStation, true, false, -1),
      mSlider(this, mStation, kQualitySliderID),
      mFormatPopup(this, 0, false, mStation),
      mCustomPopup(this, 0, false, mStation),
      mPrivate(std::make_unique<PrivateImpl>()) {
    for (Tuvex::Static* label :
         {&mResolutionLabel, &mQualityLabel, &mFileSizeLabel, &mFileSizeValue, &mFormatLabel, &mPresetLabel}) {
        label->SetTextColorID(SharingCenter::PageTextColor());
        label->SetFontID(Tuvex::GDIObjectID("fonts.kasp.normal"));
    }
    // The view listens on two stations: its own, which the controls were given above, and the
    // shared Sharing Center one. Each registration needs its RemoveListener in the destructor.
    qelcore::messaging::AddListener(mStation, this);
    qelcore::messaging::AddListener(Dravo::kStation_SharingCenter, this);
    // The button object exists in both layouts, but its window is made only in the custom one.
    // That is why other code asks IsCreated() and does not test the pointer.
    mDeleteButton = std::make_unique<Tuvex::ThemeButton>(this, SharingCenter::kCmdDeletePreset, false, -1);
    if (AutomationEnabled()) Dravo::SetSubDestinationStation(mStation);
}

// The order matters. The window goes first, while the members and the station its controls use
// still exist; from a base destructor a virtual call would no longer reach DestroySelf here. The
// station is disposed of last because RemoveListener still needs it.
ImageSettingsView::~ImageSettingsView() {
    if (IsWindow()) Destroy();
    qelcore::messaging::RemoveListener(mStation, this);
    qelcore::messaging::RemoveListener(Dravo::kStation_SharingCenter, this);
    qelcore::messaging::DisposeStation(mStation);
}

// The kind of panel is worked out from the ID on each call and is not stored, so the ID has to be
// set before the window is created. When neither IsGif nor IsCustom holds, the panel is the
// still-frame one.
bool ImageSettingsView::IsGif() const { return GetSubDestinationID() == qelcore::utility::UTF8to16(kGifID); }
bool ImageSettingsView::IsCustom() const { return GetSubDestinationID() == qelcore::utility::UTF8to16(kCustomID); }

// --- Creation --------------------------------------------------------------

void ImageSettingsView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    // Fonts and titles come before ComputeLayout because it measures the captions with them to get
    // the widths of labels, buttons and the box.
    mLabelFont = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 2));
    mMeasuringFont = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 2));
    mSmallFont = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(0, 0));
    mValueFont = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0));
    mBoldLabelFont = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.bold.medium"));
    mWorkAreaTitle = Localize(Texts::kWorkArea);
    mAdvancedTitle = Localize(Texts::kAdvancedSettings);
    mPrivate->formatText = Localize(Texts::kDevicesFormat);
    mPrivate->presetText = Localize(Texts::kDevicesPreset);
    mPrivate->deleteText = Localize(Texts::kDeletePreset);
    // ComputeLayout sizes this label by the text it holds at that moment, so a placeholder goes in
    // first; without it the width would be measured from a label with no text yet.
    mFileSizeValue.SetString(u"File Size : ");
    ComputeLayout();

    // The custom layout returns early and never creates the list, slider, format pop-up or
    // file-size labels, so later code must test a control before touching it.
    if (IsCustom()) {
        PrepareLabel(mPresetLabel, this, mPrivate->presetLabel, mPrivate->presetText,
                     Tuvex::FontManager::GetFontID(1, 2), SharingCenter::PageTextColor());
        CreatePopup(mCustomPopup, mPrivate->customPopup, kCustomPopupID, mPrivate->presetText);

        SharingCenter::CreateAdvancedButton(*this, mAdvancedButton, mPrivate->advanced, mAdvancedTitle, mLabelFont);
        SharingCenter::CreateDeleteButton(*this, *mDeleteButton, mPrivate->deleteButton, mPrivate->deleteText);

        // Without a loader the map is left as it is, which is empty for a new view.
        if (const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader())
            mPrivate->presetMap = loader->GetPresetMap(u"Image", GetPresetKey());
        // The steps go from data to control to selection: index and preset list first, then the
        // pop-up entries, then the same reaction that follows a choice of preset.
        mPrivate->selectedCustomIndex = 0;
        LoadPresets(mCurrentPresets);
        FillCustomPresetPopup();
        OnCustomPresetSelected();
        return;
    }

    PrepareLabel(mFileSizeLabel, this, mPrivate->fileSizeLabel, Localize(Texts::kFileSize),
                 Tuvex::GDIObjectID("fonts.kasp.bold.medium"), SharingCenter::PageTextColor());
    PrepareLabel(mFileSizeValue, this, mPrivate->fileSizeValue, u"File Size : ", Tuvex::FontManager::GetFontID(1, 0),
                 SharingCenter::PageTextColor());
    mContainer.Create("ScrollableContainer", static_cast<Tuvex::OSWindow*>(this), mPrivate->list, true, true);
    mContainer.Show();
    mCheckBox.Create(this, mPrivate->checkBox);
    mCheckBox.SetFont(Tuvex::FontManager::GetFontID(1, 0));
    mCheckBox.SetTitle(mWorkAreaTitle);
    mCheckBox.SetBackgroundColorID(Tuvex::kColor_Base);
    // The box starts checked, so a new GIF panel begins with only the work area counted. In a
    // Frame panel it is checked too but hidden, and has no effect because its readers test IsGif()
    // first.
    mCheckBox.SetCheck(true);
    mCheckBox.Show(IsGif() && !InSpecialMode());
    // LoadPresets needs a vector to fill, but this layout drops it; only the custom layout keeps
    // the result, in mCurrentPresets.
    std::vector<Recipebox::PresetItemRef> unused;
    LoadPresets(unused);
    FillResolutionList();
    mContainer.RefreshScrollbar();
    CreateFormatPopup();
    SharingCenter::CreateQualitySlider(this, mSlider, mQualityLabel, mPrivate->qualityLabel, mSliderRect);
    // Comes last since it needs the rows and their frames. With false, row 0 is selected when no
    // frame matches, even if it is the only row.
    SelectRowForFrame(false);
}

void ImageSettingsView::CreatePopup(Tuvex::ThemeCapsulePopupMenu& popup, const Tuvex::Rect& rect, int commandID,
                                    const PlatformString& caption) {
    SharingCenter::CreateDropDown(*this, popup, rect, commandID, caption, mMeasuringFont);
}

void ImageSettingsView::CreateFormatPopup() {
    PrepareLabel(mFormatLabel, this, mPrivate->formatLabel, Localize(Texts::kFormat),
                 Tuvex::FontManager::GetFontID(1, 2), SharingCenter::PageTextColor());
    CreatePopup(mFormatPopup, mPrivate->formatPopup, kFormatPopupID, Localize(Texts::kPresetsFormat));
}

// Selects the row whose frame equals the sequence frame exactly; the index into mResolutionFrames
// doubles as the list row. With frames 1920x1080 and 1280x720 and a 1280x720 sequence, row 1 is
// selected. Without a match it falls back to row 0, unless onlyWithTwoRows is set and the list has
// fewer than two rows: then the selection stays as it was.
void ImageSettingsView::SelectRowForFrame(bool onlyWithTwoRows) {
    const Tuvex::Rect frame = SequenceFrame();
    for (std::size_t row = 0; row < mResolutionFrames.size(); ++row) {
        if (mResolutionFrames[row] == frame) {
            mList.SelectItemAtIndex(std::uint32_t(row), true);
            return;
        }
    }
    if (!onlyWithTwoRows || mList.GetItemCount() >= 2) mList.SelectItemAtIndex(0, true);
}

// --- Layout and painting -----------------------------------------------------

void ImageSettingsView::ComputeLayout() {
    // Only computes rectangles and moves no control; creation and SetSizeSelf apply them. Each
    // rectangle is offset from the client origin, and later ones build on earlier ones, so the
    // order of the assignments matters.
    const Tuvex::Rect client = ClientRect();
    const int X = client.x;
    const int Y = client.y;
    const int W = client.width;
    PrivateImpl& p = *mPrivate;
    if (IsCustom()) {
        const PlatformString& preset = p.presetText;
        const int ph = Height(mLabelFont);
        const int gh = Height(mMeasuringFont);
        p.customPopup = Tuvex::Rect(X + U(124), Y + 5 * U(5), U(200) + U(5), U(25));
        const Tuvex::Rect& pop = p.customPopup;
        // Centres the label on the pop-up. If U() left numbers unchanged, the pop-up would start
        // at Y + 25 and be 25 high, so a 16-high font gives Y + 25 + 12 - 8 = Y + 29.
        p.presetLabel = Tuvex::Rect(X + U(30), pop.y + pop.height / 2 - ph / 2, Width(mLabelFont, preset) + U(5), gh + U(3));
        p.advanced = Tuvex::Rect(pop.x + pop.width + 4 * U(5) + U(5), pop.y, Width(mMeasuringFont, mAdvancedTitle) + 2 * U(10),
                                 U(19));
        // Fits between the pop-up and Advanced Settings. Taking U() as leaving numbers unchanged,
        // it spans 2 to 22 past the pop-up's right edge, and Advanced Settings starts at 25.
        p.deleteButton = Tuvex::Rect(pop.x + pop.width + U(2), pop.y, U(20), pop.height);
        return;
    }
    const PlatformString resolution = Localize(Texts::kResolution);
    const PlatformString format = Localize(Texts::kFormat);
    const PlatformString quality = Localize(Texts::kQuality);
    const int rh = Height(mLabelFont), fh = rh, qh = rh;
    p.list = Tuvex::Rect(X + U(124), Y + U(40), W - U(124) - U(5), U(90));
    p.resolutionLabel = Tuvex::Rect(X + U(30), Y + U(40) + U(51) / 2 - rh / 2, Width(mLabelFont, resolution) + U(5), rh + U(3));
    // The rows stack downwards from here. With U() leaving numbers unchanged, the list spans 40 to
    // 130, the pop-up 160 to 185 and the slider 210 to 240, all measured from Y.
    p.formatPopup = Tuvex::Rect(X + U(124), Y + U(40) + U(90) + U(5) + U(25), U(200), U(25));
    const Tuvex::Rect& pop = p.formatPopup;
    p.formatLabel = Tuvex::Rect(X + U(30), pop.y + pop.height / 2 - fh / 2, Width(mLabelFont, format) + U(5), fh + U(3));
    mSliderRect = Tuvex::Rect(X + U(124), pop.y + pop.height + U(25), U(200) + U(5), U(5) + U(25));
    const Tuvex::Rect& sl = mSliderRect;
    p.qualityLabel =
        Tuvex::Rect(X + U(30), sl.y + sl.height / 2 - qh / 2 - 2 * U(5), Width(mLabelFont, quality) + U(5), qh + U(3));
    // The box takes its place from the slider, starting 2 * U(5) below the slider's top, so it
    // lies in the same band of the panel.
    p.checkBox = Tuvex::Rect(sl.x, sl.y + 2 * U(5), U(40) + Width(mMeasuringFont, mWorkAreaTitle),
                             Height(mMeasuringFont) + U(5));
    // No control is placed here. The rectangle gives the file-size labels their left edge, and its
    // bottom is where OnCheckBoxControlChanged starts repainting.
    p.anchor = Tuvex::Rect(pop.x + pop.width + 4 * U(5) + U(5), pop.y, Width(mMeasuringFont, mAdvancedTitle) + 2 * U(10), U(19));
    const PlatformString fileSize = Localize(Texts::kFileSize);
    p.fileSizeLabel = Tuvex::Rect(p.anchor.x, p.qualityLabel.y, Width(mBoldLabelFont, fileSize) + U(5), p.qualityLabel.height);
    p.fileSizeValue = Tuvex::Rect(p.fileSizeLabel.x + p.fileSizeLabel.width + U(5), p.qualityLabel.y,
                                  Width(mValueFont, mFileSizeValue.GetString()) + U(5), Height(mValueFont) + U(3));
}

// The size arguments are ignored because ComputeLayout reads the client rectangle itself. The
// tests let a resize arrive before creation and skip controls the current layout doesn't have.
void ImageSettingsView::SetSizeSelf(int, int) {
    ComputeLayout();
    const PrivateImpl& p = *mPrivate;
    if (IsGif() && mCheckBox.IsCreated()) mCheckBox.SetBounds(p.checkBox);
    if (IsCustom()) {
        if (mAdvancedButton.IsCreated()) mAdvancedButton.SetBounds(p.advanced);
        if (mPresetLabel.IsCreated()) mPresetLabel.SetBounds(p.presetLabel);
        if (mCustomPopup.IsCreated()) mCustomPopup.SetBounds(p.customPopup);
        if (mDeleteButton->IsCreated()) mDeleteButton->SetBounds(p.deleteButton);
        return;
    }
    if (mContainer.IsWindow()) mContainer.SetBounds(p.list);
    if (mResolutionLabel.IsCreated()) mResolutionLabel.SetBounds(p.resolutionLabel);
    // CreateFormatPopup makes the label and the pop-up together, so one test covers both.
    if (mFormatPopup.IsCreated()) {
        mFormatPopup.SetBounds(p.formatPopup);
        mFormatLabel.SetBounds(p.formatLabel);
    }
    if (mSlider.IsCreated()) {
        // Only the control gets the widened rectangle; mSliderRect keeps the plain one, against
        // which PaintSelf draws the marks.
        mSlider.SetBounds(SharingCenter::WidenedSliderRect(mSliderRect));
        mQualityLabel.SetBounds(p.qualityLabel);
    }
    if (mFileSizeLabel.IsCreated()) mFileSizeLabel.SetBounds(p.fileSizeLabel);
    if (mFileSizeValue.IsCreated()) mFileSizeValue.SetBounds(p.fileSizeValue);
}

void ImageSettingsView::PaintSelf(Tuvex::DC& dc) {
    // The panel paints the marks, not the slider, so a change of mQualityChoice becomes visible
    // only when the panel is repainted.
    if (!mQualityChoice) return;
    SharingCenter::DrawQualityMarks(dc, mSmallFont, mSliderRect, IsEnabled());
}

void ImageSettingsView::DestroySelf() {
    if (mContainer.IsWindow()) mContainer.Destroy();
    if (mFormatPopup.IsCreated()) {
        mFormatPopup.RemoveAllEntries();
        mFormatPopup.Destroy();
    }
    // Covers the controls of both layouts; the test picks out those that were really created. The
    // delete button's pointer can be used directly because the constructor always sets it.
    for (Tuvex::ViewBase* control : std::initializer_list<Tuvex::ViewBase*>{
             &mSlider, &mAdvancedButton, &mCheckBox, &mResolutionLabel, &mQualityLabel, &mFileSizeLabel,
             &mFileSizeValue, &mFormatLabel, &mCustomPopup, &mPresetLabel, mDeleteButton.get()})
        if (control->IsCreated()) control->Destroy();
}

// --- Host and messages ----------------------------------------------------------

void ImageSettingsView::AttachToHost(Tuvex::OSWindow* parent, const SC::ImmutableString& hostStation) {
    SettingsViewBase::AttachToHost(parent, hostStation);
    // The mode is read again here and in Show rather than remembered from creation, so the box
    // follows the mode in force at that moment.
    if (IsGif() && mCheckBox.IsCreated()) mCheckBox.Show(!InSpecialMode());
}

// Dispatches on the message's type; the first match wins and other types are ignored. Both pop-ups
// send the same type, so the control ID has to go along to tell them apart.
void ImageSettingsView::ListenToMessage(const qelcore::messaging::Message& message) {
    if (message.Is<Tuvex::CheckBoxControlChangedMessage>()) {
        OnCheckBoxControlChanged();
    } else if (const auto* selection = message.As<Tuvex::SelectionChangedMessage>()) {
        OnPopupSelectionChanged(selection->controlID);
    } else if (const auto* row = message.As<Tesk::ListSelectionChangedMessage>()) {
        OnResolutionSelected(row->GetRow());
    } else if (const auto* slider = message.As<Tuvex::FloatSliderControlChangedMessage>()) {
        OnQualitySliderChanged(slider->value, slider->id);
    } else if (message.Is<BE::ProjectSettingsChangedMessage>()) {
        OnProjectSettingsChanged();
    } else if (message.Is<Tesk::ScrollableViewUpdated>()) {
        PostShowSaveViews();
    }
}

void ImageSettingsView::Show(bool show) {
    if (show) {
        RequireSequence();
        const Tuvex::Rect frame = SequenceFrame();
        // A row is selected again only if the sequence frame has changed since the last show, so
        // hiding and showing the panel keeps the user's choice. Passing true avoids forcing row 0
        // on a list with fewer than two rows, such as the one the custom layout leaves unfilled.
        if (frame != mPrivate->lastFrame) {
            mPrivate->lastFrame = frame;
            SelectRowForFrame(true);
        }
        if (IsGif() && mCheckBox.IsCreated()) mCheckBox.Show(!InSpecialMode());
        UpdateFileSizeAndPreview();
        RequestPreviewUpdate();
    }
    SettingsViewBase::Show(show);
}

void ImageSettingsView::OnCheckBoxControlChanged() {
    PostShowSaveViews();
    SharingCenter::FollowAutomationWorkArea(mCheckBox, "Libraries\\SharingCenter\\image\\Src\\ImageSettingsView",
                                            "StillOut::ImageSettingsView::OnCheckBoxControlChanged");
    // Runs after the automation helper has had the box, so the estimate reads the check state as
    // it stands then.
    UpdateFileSizeAndPreview();
    const Tuvex::Rect client = ClientRect();
    // Repaints the full width from the anchor's bottom down to the end of the panel. With a client
    // area at y 0 and 400 high and the anchor ending at 179, that is a strip 221 high.
    const int top = mPrivate->anchor.y + mPrivate->anchor.height;
    InvalidateRect(Tuvex::Rect(client.x, top, client.width, client.y + client.height - top));
}

bool ImageSettingsView::WorkAreaCounts() { return IsGif() && mCheckBox.GetCheck(); }

// Returns the length in whole seconds, of the work area if that counts and otherwise of the
// sequence, and tells the host about GIFs that are too long. Since seconds are whole, 10 gives no
// warning and 11 is the first length that does.
float ImageSettingsView::CheckGifDuration() {
    const BE::Ref<BE::ISequence> sequence = RequireSequence();
    float seconds = float(SharingCenter::WholeSeconds(sequence->GetEnd().GetTicks()));
    if (WorkAreaCounts()) seconds = float(SharingCenter::WholeSeconds(SharingCenter::WorkAreaTicks(sequence)));
    if (IsGif() && seconds > 10.0f)
        PostToHost(SC::UpdateErrorStringForSaveView(SC::UpdateErrorStringForSaveView::kWarning, Localize(Texts::kGifDuration)));
    else
        PostToHost(SC::UpdateErrorStringForSaveView(0, {}));
    return seconds;
}

void ImageSettingsView::UpdateFileSizeEstimate() {
    // Cleared first so that each early return below leaves 0 and not the estimate of an earlier
    // preset.
    mFileSizeEstimate = 0;
    const BE::Ref<BE::ISequence> sequence = Tesk::GetActiveSequenceForCurrentWorkflow();
    if (!sequence || sequence->GetEnd() == qelmediatypes::kTime_Zero || !mSelectedPreset) return;
    const double rate = mSelectedPreset->GetDataRate();
    // The fraction is cut off, and a negative rate becomes 0 because converting a negative double
    // to an unsigned type is undefined. A rate of 500.7 over 8 seconds gives 500 * 8 = 4000.
    const std::uint64_t kbps = rate > 0 ? std::uint64_t(rate) : 0;
    const long long ticks = WorkAreaCounts() ? SharingCenter::WorkAreaTicks(sequence) : sequence->GetEnd().GetTicks();
    mFileSizeEstimate = kbps * std::uint64_t(SharingCenter::WholeSeconds(ticks));
}

void ImageSettingsView::ShowFileSize() {
    SharingCenter::ShowFileSizeEstimate(mFileSizeLabel, mFileSizeValue, mPrivate->fileSizeValue, mFileSizeEstimate,
                                        mMeasuringFont, U(5));
}

void ImageSettingsView::UpdateFileSizeAndPreview() {
    // The custom layout creates no file-size labels, so it only asks for a new preview.
    if (!IsCustom()) {
        UpdateFileSizeEstimate();
        ShowFileSize();
    }
    PostUpdatePreviewView();
}

InterfaceRef<SC::IFlowData> ImageSettingsView::BuildFlowData() {
    InterfaceRef<SharingCenter::FlowDataBase> flowData = SharingCenter::GetPluginTable().createFlowData();
    if (!flowData || !mSelectedPreset) throw qelcore::classref::NullInterfaceException();
    // The flag is written to the selected preset itself before the flow data receives it. It is
    // written for each kind of panel, so outside GIF it is set to false and no older value
    // remains.
    mSelectedPreset->SetWorkAreaOnly(WorkAreaCounts());
    flowData->SetHeldPreset(mSelectedPreset);
    return qelcore::classref::QueryInterfaceRef<SC::IFlowData>(flowData.get());
}

void ImageSettingsView::FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) {
    // Runs before the null test, so the host's duration message is refreshed even when there is no
    // info to fill.
    const float seconds = CheckGifDuration();
    if (!info) return;
    // Both flags are reset first, so an info object used before keeps nothing from a GIF. Without
    // a selected preset, these flags are all that gets written.
    info->workAreaOnly = false;
    info->isGif = false;
    if (IsGif()) {
        info->isGif = true;
        info->workAreaOnly = mCheckBox.GetCheck();
    }
    if (!mSelectedPreset) return;
    SharingCenter::FillPresetOutputInfo(*info, mSelectedPreset, seconds);
    info->differsFromProject = !MatchesProjectDefaults();
}

}  // namespace StillOut
