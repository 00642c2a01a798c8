/*
 * Runs the audio panel from creation to teardown: it builds one of two sets of controls, lays them
 * out, reacts to their messages and hands the chosen preset to the saving flow. IsCustom picks the
 * set, and creation, layout and resizing branch on it. Controls report through the panel's own
 * message station to ListenToMessage, which picks the handler. mCurrentPreset and the work-area
 * box are the shared state behind the size estimate, output info and flow data. Fonts and texts
 * must be loaded before ComputeLayout measures them, and its rectangles must exist before controls
 * are created.
 */
#include "AudioSettingsView.h"

#include "../Common/CommandIDs.h"
#include "../Common/FlowDataBase.h"
#include "../Common/Layout.h"
#include "../Common/PanelControls.h"
#include "../Common/PluginTable.h"
#include "../Common/PresetOutputInfo.h"
#include "../Common/Texts.h"
#include "../Common/WorkArea.h"
#include "AudioViewPrivate.h"
#include "Dravo/ScriptActions.h"
#include "Dravo/Stations.h"
#include "Tesk/ViewMessages.h"
#include "Tesk/Workflow.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace SoundOut {

using SharingCenter::kCustomPopupID;
using SharingCenter::kQualitySliderID;
using SharingCenter::Localize;
using SharingCenter::TextHeight;
using SharingCenter::TextWidth;
using SharingCenter::U;

// Members are built in declaration order and mStation is declared ahead of the controls, so those
// that take it get a registered station. mContainer and mList hold each other's address; mList is
// not yet constructed when mContainer receives its pointer.
AudioSettingsView::AudioSettingsView()
    : SettingsViewBase(qelcore::utility::Guid("{0D50495C-B238-476B-9281-4F8AC076A038}")),
      mStation(qelcore::messaging::RegisterUniqueStation()),
      mAdvancedButton(this, SharingCenter::kCmdAdvancedSettings, false, -1),
      mCheckBox(this, 105, mStation),
      mContainer(mStation, &mList, true, false, false),
      mList(&mContainer, mStation, true, false, -1),
      mSlider(this, mStation, kQualitySliderID),
      mCustomPopup(this, 0, false, mStation),
      mPrivate(std::make_unique<PrivateImpl>()) {
    for (Tuvex::Static* label : {&mFormatCaption, &mQualityCaption, &mFileSizeCaption, &mFileSizeValue, &mPresetCaption}) {
        label->SetTextColorID(SharingCenter::PageTextColor());
        label->SetFontID(Tuvex::GDIObjectID("fonts.kasp.normal"));
    }
    qelcore::messaging::AddListener(mStation, this);
    qelcore::messaging::AddListener(Dravo::kStation_SharingCenter, this);
    mDeleteButton = std::make_unique<Tuvex::ThemeButton>(this, SharingCenter::kCmdDeletePreset, false, -1);
    if (SharingCenter::AutomationEnabled()) Dravo::SetSubDestinationStation(mStation);
}

// The window goes first, while the controls and mPrivate are still alive. The station is disposed
// only after the listener has left it.
AudioSettingsView::~AudioSettingsView() {
    if (IsWindow()) Destroy();
    qelcore::messaging::RemoveListener(mStation, this);
    qelcore::messaging::RemoveListener(Dravo::kStation_SharingCenter, this);
    qelcore::messaging::DisposeStation(mStation);
}

// The exact text decides, so kCustomID has to match the sub-destination table letter for letter,
// case included.
bool AudioSettingsView::IsCustom() const { return GetSubDestinationID() == qelcore::utility::UTF8to16(kCustomID); }

const Tuvex::Rect& AudioSettingsView::GetCheckBoxRect() const { return mPrivate->checkBox; }

// --- Creation and layout --------------------------------------------------------

void AudioSettingsView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    mCaptionFont = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 2));
    mMeasuringFont = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 2));
    mSmallFont = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(0, 0));
    mValueFont = Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(1, 0));
    mCheckBoxTitle = Localize(Texts::kWorkArea);
    mAdvancedTitle = Localize(Texts::kAdvancedSettings);
    mPrivate->formatText = Localize(Texts::kDevicesFormat);
    mPrivate->presetText = Localize(Texts::kDevicesPreset);
    mDeleteText = Localize(Texts::kDeletePreset);
    // The value label gets a string before the layout because ComputeLayout measures that string
    // to size its rectangle.
    mFileSizeValue.SetString(u"File Size : ");
    ComputeLayout();

    mCheckBox.Create(this, mPrivate->checkBox);
    mCheckBox.Show();
    mCheckBox.SetFont(Tuvex::FontManager::GetFontID(1, 0));
    mCheckBox.SetTitle(mCheckBoxTitle);
    mCheckBox.SetBackgroundColorID(Tuvex::kColor_Base);

    if (IsCustom()) {
        SharingCenter::CreateLabel(mPresetCaption, this, mPrivate->presetCaption, mPrivate->presetText,
                                   Tuvex::FontManager::GetFontID(1, 2), SharingCenter::PageTextColor());
        SharingCenter::CreateDropDown(*this, mCustomPopup, mPrivate->dropDown, kCustomPopupID, mPrivate->presetText,
                                      mMeasuringFont);
        SharingCenter::CreateAdvancedButton(*this, mAdvancedButton, mPrivate->advanced, mAdvancedTitle, mCaptionFont);
        SharingCenter::CreateDeleteButton(*this, *mDeleteButton, mDeleteRect, mDeleteText);
        mDeleteButton->Hide();
        mPrivate->selectedDropDownIndex = 0;
        LoadPresets(mPresets);
        FillCustomPresetPopup();
        OnCustomPresetSelected();
        return;
    }

    SharingCenter::CreateLabel(mFileSizeCaption, this, mPrivate->fileSizeCaption, Localize(Texts::kFileSize),
                               Tuvex::GDIObjectID("fonts.kasp.bold.medium"), SharingCenter::PageTextColor());
    SharingCenter::CreateLabel(mFileSizeValue, this, mPrivate->fileSizeValue, u"File Size : ",
                               Tuvex::FontManager::GetFontID(1, 0), SharingCenter::PageTextColor());
    mContainer.Create("ScrollableContainer", static_cast<Tuvex::OSWindow*>(this), mPrivate->list, true, true);
    mContainer.Show();
    LoadPresets(mPresets);
    FillFormatList();
    mContainer.RefreshScrollbar();
    SharingCenter::CreateQualitySlider(this, mSlider, mQualityCaption, mPrivate->qualityCaption, mSliderRect);
    // Row 0 stands unless a format is named exactly MP3: for AAC, MP3, WAV the loop leaves row at
    // 1.
    std::uint32_t row = 0;
    for (std::size_t i = 0; i < mFormatStrings.size(); ++i)
        if (mFormatStrings[i] == u"MP3") row = std::uint32_t(i);
    // The selection comes before the path is recorded, because that path is the baseline
    // FillOutputInfo later compares the current preset with.
    mList.SelectItemAtIndex(row, true);
    // Without a preset there is nothing the output could differ from.
    mPrivate->initialPresetPath = mCurrentPreset ? mCurrentPreset->GetPath() : PlatformString();
}


// Rectangles are chained, many placed from an earlier one, so moving one moves those that follow.
// Only the current layout's rectangles are written. It creates nothing, so it can run again on
// each resize.
void AudioSettingsView::ComputeLayout() {
    const Tuvex::Rect client = ClientRect();
    const int X = client.x, Y = client.y, W = client.width;
    PrivateImpl& p = *mPrivate;
    const int wA = TextWidth(mMeasuringFont, mAdvancedTitle);
    const int wC = TextWidth(mMeasuringFont, mCheckBoxTitle);
    const int hC = TextHeight(mMeasuringFont);
    if (IsCustom()) {
        p.dropDown = Tuvex::Rect(X + U(124), Y + 5 * U(5), U(200) + U(5), U(25));
        const Tuvex::Rect& d = p.dropDown;
        const int hP = TextHeight(mCaptionFont);
        p.presetCaption = Tuvex::Rect(X + U(30), d.y + d.height / 2 - hP / 2, TextWidth(mCaptionFont, p.presetText) + U(5),
                                      TextHeight(mMeasuringFont) + U(3));
        p.advanced = Tuvex::Rect(d.x + d.width + 5 * U(5), d.y, wA + 2 * U(10), U(19));
        p.checkBox = Tuvex::Rect(d.x, d.y + d.height + 2 * U(5), wC + U(40), hC + U(5));
        // Delete fits in the gap before Advanced Settings. Taking U(n) as n and X as 0, the
        // drop-down ends at 124 + 205 = 329, delete spans 331 to 351 and Advanced starts at 329 +
        // 25 = 354.
        mDeleteRect = Tuvex::Rect(d.x + d.width + U(2), d.y, U(20), d.height);
        return;
    }
    const PlatformString format = Localize(Texts::kFormatMeasured);
    const PlatformString quality = Localize(Texts::kQuality);
    const int hT = TextHeight(mCaptionFont), hQ = hT;
    p.list = Tuvex::Rect(X + U(124), Y + U(40), W - U(124) - U(5), U(90));
    p.formatCaption = Tuvex::Rect(X + U(30), Y + U(40) + U(51) / 2 - hT / 2, TextWidth(mCaptionFont, format) + 2 * U(5), hT + U(3));
    // Taking U(n) as n and Y as 0, the list spans 40 to 130, this row starts at 160 and is 50
    // high, and the work-area box follows at 160 + 50 + 10 = 220.
    mSliderRect = Tuvex::Rect(X + U(124), Y + U(40) + U(90) + U(5) + U(25), U(200), 2 * U(25));
    const Tuvex::Rect& s = mSliderRect;
    p.qualityCaption = Tuvex::Rect(X + U(30), s.y + s.height / 2 - hQ / 2 - 2 * U(5), TextWidth(mCaptionFont, quality) + U(5), hQ + U(3));
    // FinishCreateSelf makes no Advanced button in this layout, but the rectangle still counts: it
    // anchors the file-size caption, and OnCheckBoxControlChanged repaints from its bottom edge.
    p.advanced = Tuvex::Rect(s.x + s.width + 5 * U(5), s.y, wA + 2 * U(10), U(19));
    p.checkBox = Tuvex::Rect(s.x, s.y + s.height + 2 * U(5), wC + U(40), hC + U(5));
    const Tuvex::Font bold = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.bold.medium"));
    p.fileSizeCaption = Tuvex::Rect(p.advanced.x, p.qualityCaption.y, TextWidth(bold, Localize(Texts::kFileSize)) + U(5),
                                    TextHeight(bold) + U(3));
    const Tuvex::Rect& f = p.fileSizeCaption;
    p.fileSizeValue = Tuvex::Rect(f.x + f.width + U(5), p.qualityCaption.y,
                                  TextWidth(mValueFont, mFileSizeValue.GetString()) + U(5), TextHeight(mValueFont) + U(3));
}

void AudioSettingsView::SetSizeSelf(int, int) {
    ComputeLayout();
    const PrivateImpl& p = *mPrivate;
    // Controls are moved only if they exist, so a resize that finds one not yet created just
    // updates its rectangle.
    if (mCheckBox.IsCreated()) mCheckBox.SetBounds(p.checkBox);
    if (IsCustom()) {
        if (mAdvancedButton.IsCreated()) mAdvancedButton.SetBounds(p.advanced);
        if (mPresetCaption.IsCreated()) mPresetCaption.SetBounds(p.presetCaption);
        if (mCustomPopup.IsCreated()) mCustomPopup.SetBounds(p.dropDown);
        if (mDeleteButton->IsCreated()) mDeleteButton->SetBounds(mDeleteRect);
        return;
    }
    if (mContainer.IsWindow()) mContainer.SetBounds(p.list);
    if (mFormatCaption.IsCreated()) mFormatCaption.SetBounds(p.formatCaption);
    if (mSlider.IsCreated()) {
        // The control gets a widened rectangle, while mSliderRect stays the plain row that
        // PaintSelf draws the marks against. The caption moves under the same test because
        // CreateQualitySlider is given both.
        mSlider.SetBounds(SharingCenter::WidenedSliderRect(mSliderRect));
        mQualityCaption.SetBounds(p.qualityCaption);
    }
    if (mFileSizeCaption.IsCreated()) mFileSizeCaption.SetBounds(p.fileSizeCaption);
    if (mFileSizeValue.IsCreated()) mFileSizeValue.SetBounds(p.fileSizeValue);
}

void AudioSettingsView::PaintSelf(Tuvex::DC& dc) {
    // The marks are painted on the panel and not by the slider, so they have to be left out
    // separately when the row is hidden.
    if (!mQualityRowShown) return;
    SharingCenter::DrawQualityMarks(dc, mSmallFont, mSliderRect, IsEnabled());
}

void AudioSettingsView::DestroySelf() {
    if (mContainer.IsWindow()) mContainer.Destroy();
    for (Tuvex::ViewBase* control : std::initializer_list<Tuvex::ViewBase*>{
             &mSlider, &mCheckBox, &mAdvancedButton, &mFormatCaption, &mQualityCaption, &mFileSizeCaption,
             &mFileSizeValue, &mCustomPopup, &mPresetCaption, mDeleteButton.get()})
        if (control->IsCreated()) control->Destroy();
}

// --- Messages, estimate, output --------------------------------------------------

void AudioSettingsView::ListenToMessage(const qelcore::messaging::Message& message) {
    // The message's type picks the handler, and other types from either station are dropped.
    // Drop-down and slider messages carry a control ID, which is passed on so that the handler can
    // tell controls apart.
    if (message.Is<Tuvex::CheckBoxControlChangedMessage>()) {
        OnCheckBoxControlChanged();
    } else if (const auto* selection = message.As<Tuvex::SelectionChangedMessage>()) {
        OnPopupSelectionChanged(selection->controlID);
    } else if (const auto* row = message.As<Tesk::ListSelectionChangedMessage>()) {
        OnFormatSelected(row->GetRow());
    } else if (const auto* slider = message.As<Tuvex::FloatSliderControlChangedMessage>()) {
        OnQualitySliderChanged(slider->value, slider->id);
    } else if (message.Is<Tesk::ScrollableViewUpdated>()) {
        PostShowSaveViews();
    }
}

void AudioSettingsView::OnCheckBoxControlChanged() {
    PostShowSaveViews();
    SharingCenter::FollowAutomationWorkArea(mCheckBox, "Libraries\\SharingCenter\\audio\\Src\\AudioSettingsView",
                                            "SoundOut::AudioSettingsView::OnCheckBoxControlChanged");
    UpdateFileSizeAndPreview();
    const Tuvex::Rect client = ClientRect();
    const int top = mPrivate->advanced.y + mPrivate->advanced.height;
    // Only the strip below the Advanced rectangle is repainted. In the Track layout, taking U(n)
    // as n and a client from 0 to 300, top is 160 + 19 = 179 and the height 121. A panel that ends
    // above top gives 0 and not a negative height.
    InvalidateRect(Tuvex::Rect(client.x, top, client.width, std::max(0, client.y + client.height - top)));
}

// The sequence must not be null: UpdateFileSizeEstimate tests it first, and FillOutputInfo gets it
// from RequireSequence.
long long AudioSettingsView::DurationTicks(const BE::Ref<BE::ISequence>& sequence) const {
    return mCheckBox.GetCheck() ? SharingCenter::WorkAreaTicks(sequence) : sequence->GetEnd().GetTicks();
}

// Without a current preset (a format without presets, which the listing has
// reported already) the estimate is 0 and the size texts hide, as in the
// image view, rather than an exception out of Show while the host lays out.
void AudioSettingsView::UpdateFileSizeEstimate() {
    mFileSizeEstimate = 0;
    const BE::Ref<BE::ISequence> sequence = Tesk::GetActiveSequenceForCurrentWorkflow();
    if (!sequence || sequence->GetEnd() == qelmediatypes::kTime_Zero || !mCurrentPreset) return;
    const double rate = mCurrentPreset->GetDataRate();
    // A rate of zero or below becomes 0, because converting a negative double to an unsigned type
    // is undefined. Fractions are cut: a rate of 192.7 over 10 whole seconds gives 192 * 10 =
    // 1920.
    const std::uint64_t kbps = rate > 0 ? std::uint64_t(rate) : 0;
    mFileSizeEstimate = kbps * std::uint64_t(SharingCenter::WholeSeconds(DurationTicks(sequence)));
}

void AudioSettingsView::UpdateFileSizeAndPreview() {
    // The custom layout creates no size labels, so only the preview is refreshed there and
    // mFileSizeEstimate keeps the value it had.
    if (!IsCustom()) {
        UpdateFileSizeEstimate();
        SharingCenter::ShowFileSizeEstimate(mFileSizeCaption, mFileSizeValue, mPrivate->fileSizeValue, mFileSizeEstimate,
                                            mValueFont, U(5));
    }
    PostUpdatePreviewView();
}

void AudioSettingsView::Show(bool show) {
    if (show) UpdateFileSizeAndPreview();
    SettingsViewBase::Show(show);
}

// Throws when the table yields no flow data or no preset is selected, so the caller gets either a
// result holding a preset or an exception.
InterfaceRef<SC::IFlowData> AudioSettingsView::BuildFlowData() {
    InterfaceRef<SharingCenter::FlowDataBase> flowData = SharingCenter::GetPluginTable().createFlowData();
    if (!flowData || !mCurrentPreset) throw qelcore::classref::NullInterfaceException();
    // The box's state is written onto the preset before the flow data is given it, so the save
    // follows the box as it stands now.
    mCurrentPreset->SetWorkAreaOnly(mCheckBox.GetCheck());
    flowData->SetHeldPreset(mCurrentPreset);
    return qelcore::classref::QueryInterfaceRef<SC::IFlowData>(flowData.get());
}

void AudioSettingsView::FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) {
    const BE::Ref<BE::ISequence> sequence = RequireSequence();
    long long seconds = SharingCenter::WholeSeconds(DurationTicks(sequence));
    // A checked work area too short to count as a whole second is reported as 1. The whole
    // sequence gets no such minimum.
    if (mCheckBox.GetCheck() && seconds == 0) seconds = 1;
    if (!info) return;
    info->workAreaOnly = mCheckBox.GetCheck();
    if (!mCurrentPreset) return;
    SharingCenter::FillPresetOutputInfo(*info, mCurrentPreset, float(seconds));
    // The custom layout always counts as different. Otherwise the path is compared with the one
    // recorded at creation, so going back to that preset clears the flag again.
    info->differsFromProject = IsCustom() || mCurrentPreset->GetPath() != mPrivate->initialPresetPath;
}

}  // namespace SoundOut
