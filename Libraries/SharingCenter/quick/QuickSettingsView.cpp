/*
 * Fills the settings panel of the quick export and describes its output to the host. Creation
 * makes the three text controls, loads the presets and picks one; each later showing picks again,
 * because the choice depends on the frame width of the current sequence. BuildFlowData and
 * FillOutputInfo then read that one pick, mCurrentPreset, which is null when no presets were
 * loaded. Layout runs in two passes through PlaceTexts: one line per text at creation, measured
 * heights on later size changes.
 */
#include "QuickSettingsView.h"

#include <string>

#include "../Common/FlowDataBase.h"
#include "../Common/Layout.h"
#include "../Common/ModuleHolder.h"
#include "../Common/OutputTexts.h"
#include "../Common/PluginTable.h"
#include "../Common/Texts.h"
#include "Recipebox/PresetLoader.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/ResourceCollection.h"
#include "qelcore/utility/UTF.h"

namespace FastOut {

namespace {

using SharingCenter::Localize;
using SharingCenter::U;

// In these texts a key path stands before the equals sign and the English wording after it.
// Localize is given the whole string, so a change to the path changes the key.
constexpr const char* kTitleText =
    "$$$/Libraries/SharingCenter/QUICK/FASTOUTSETTINGSDESCRIPTIONTITLE=Watch anywhere, Share anywhere";
constexpr const char* kInfoText =
    "$$$/Libraries/SharingCenter/QUICK/FASTOUTSETTINGSDESCRIPTIONINFO=Quickly export your video in a common format for playback on multiple devices and the web.";
constexpr const char* kNoteText =
    "$$$/Libraries/SharingCenter/QUICK/FASTOUTSETTINGSDESCRIPTIONNOTE=To customize your output format, please select one of the Destination Tabs above.";
constexpr const char* kResolutionLabel = "$$$/Handlers/SharingCenter/PreviewView/ResolutionLabel=Resolution";
constexpr const char* kFileSizeLabel = "$$$/Libraries/SharingCenter/Quick/FastOutFileSizeLabelToDisplay=File Size";
constexpr const char* kDurationLabel = "$$$/Libraries/SharingCenter/Quick/FastOutDurationLabel=Duration";
constexpr const char* kExtensionLabel = "$$$/Libraries/SharingCenter/Quick/FastOutFileExtension=File Extension";

// Used for the panel's fill and for the background of the texts, so that no box shows around them.
const Tuvex::GDIObjectID kBackground{"colors.kasp.quickexportbackgroundcolor"};
// Dark enough to read at 4.5:1 and more on the light ground.
const Tuvex::Color kTitleColor(38, 96, 157);
const Tuvex::Color kInfoColor(61, 60, 60);
const Tuvex::Color kNoteColor(38, 96, 157);

// PlaceTexts measures with these two fonts while Prepare sets fonts by the same number pairs, (3,
// 2) and (2, 0). Change both places together, or the measured heights no longer fit the drawn
// text.
Tuvex::Font TitleFont() { return Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(3, 2)); }
Tuvex::Font TextFont() { return Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0)); }

void Prepare(Tuvex::Static& text, const Tuvex::GDIObjectID& font, const Tuvex::Color& color, const PlatformString& value) {
    text.SetFontID(font);
    text.SetBackgroundColorID(kBackground);
    text.SetTextColor(color);
    text.SetTextAlign(0);
    text.SetString(value);
    // The tooltip repeats the full text, so it can still be read where the control cuts it off.
    text.SetToolTip(value);
}

}  // namespace

QuickSettingsView::QuickSettingsView()
    : SettingsViewBase(qelcore::utility::Guid("{F29E87CE-BAE7-49A4-8980-3FE3425BB637}")) {
    mTitle.SetTextColorID(kBackground);
    mTitle.SetFontID(Tuvex::GDIObjectID("fonts.kasp.normal"));
    mInfo.SetTextColorID(kBackground);
    mInfo.SetFontID(Tuvex::GDIObjectID("fonts.kasp.normal"));
    mNote.SetTextColorID(kBackground);
    mNote.SetFontID(Tuvex::GDIObjectID("fonts.kasp.normal"));
    const auto& module = SharingCenter::GetModuleHolder();
    // Without a module the bitmap is asked for with a null collection; PaintSelf checks IsValid
    // before it draws.
    mIllustration = Tuvex::Bitmap::LoadBitmapW(module ? module->GetResourceCollection() : nullptr,
                                               std::string("Quick_Export_Illustrative_Graphic.png"));
}

QuickSettingsView::~QuickSettingsView() {
    // Destroying here, and not in a base destructor, means that virtual calls still reach this
    // class's DestroySelf and that the text controls are still alive.
    if (IsWindow()) Destroy();
}

// Stacks title, info and note in one column right of the illustration. With measured false it
// creates the controls with one-line heights, since their strings are not set yet; with true it
// moves the existing controls, using the wrapped height of info and note.
void QuickSettingsView::PlaceTexts(bool measured) {
    const Tuvex::Rect client = ClientRect();
    // U(74) is the illustration's left margin, as in PaintSelf, and 13 * U(5) the gap between it
    // and the texts. The two U(74) must stay equal.
    const int x = client.x + 13 * U(5) + mIllustration.GetSize().width + U(74);
    const int width = client.x + client.width - U(5) - x;
    const int titleFont = int(TitleFont().FontHeight());
    const int textFont = int(TextFont().FontHeight());
    Tuvex::Rect title(x, client.y + U(62), width, titleFont + (measured ? U(3) : U(5)));
    Tuvex::Rect info(x, title.y + title.height + U(13), width, textFont + U(5));
    // A small context that serves for measuring text; nothing is drawn on it.
    Tuvex::DC probe(1, 1);
    if (measured) {
        info.height = int(probe.MeasureMultilineStringHeight(TextFont(), info.width, mInfo.GetString())) + U(3);
    }
    // Depends on the final info height, so info has to be measured before this line: a text that
    // wraps to more lines pushes the note down.
    Tuvex::Rect note(x, info.y + info.height + 3 * U(13), width, textFont);
    if (measured) {
        note.height = textFont + U(3) + int(probe.MeasureMultilineStringHeight(TextFont(), note.width, mNote.GetString()));
    }
    if (!measured) {
        mTitle.Create(this, title, false);
        mInfo.Create(this, info, true);
        mNote.Create(this, note, true);
    } else {
        mTitle.SetBounds(title);
        mInfo.SetBounds(info);
        mNote.SetBounds(note);
    }
}

void QuickSettingsView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    // The controls are created before Prepare gives them fonts, colours and strings.
    PlaceTexts(false);
    Prepare(mTitle, Tuvex::FontManager::GetFontID(3, 2), kTitleColor, Localize(kTitleText));
    Prepare(mInfo, Tuvex::FontManager::GetFontID(2, 0), kInfoColor, Localize(kInfoText));
    Prepare(mNote, Tuvex::FontManager::GetFontID(2, 0), kNoteColor, Localize(kNoteText));
    mInfo.SetTextWrap(true);
    mNote.SetTextWrap(true);
    mTitle.Show();
    mInfo.Show();
    mNote.Show();
    // Without a loader mPresets stays empty, and the selection below then leaves no current
    // preset.
    if (const Recipebox::PresetLoaderRef loader = Recipebox::GetPresetLoader()) {
        Tuvex::Cursor::SetWaitCursor();
        mPresets = loader->GetPresets(u"Quick", GetPresetKey());
        Tuvex::Cursor::SetArrowCursor();
    }
    SelectPresetForSequenceFrame();
}

// Splits at a sequence width of 1280, which itself counts as wide. With preset widths 640, 1280,
// 1920 and 1920, a 1920 sequence gets the fourth preset and a 720 sequence the first; with only
// 1280 and 1920, the 720 sequence falls back to the first, 1280.
void QuickSettingsView::SelectPresetForSequenceFrame() {
    RequireSequence();
    const int width = SequenceFrame().width;
    // Cleared before the empty check, so that no earlier pick survives when there are no presets.
    mCurrentPreset = {};
    if (mPresets.empty()) return;
    const auto frameWidth = [](const Recipebox::PresetItemRef& preset) {
        // A null entry in the list raises an exception as soon as its width is needed.
        if (!preset) throw qelcore::classref::NullInterfaceException();
        return preset->GetFrameRect().width;
    };
    mCurrentPreset = mPresets.front();
    if (width >= 1280) {
        // The widest; the last of equally wide ones.
        for (std::size_t i = 1; i < mPresets.size(); ++i)
            if (frameWidth(mPresets[i]) >= frameWidth(mCurrentPreset)) mCurrentPreset = mPresets[i];
    } else {
        // The last one narrower than 1280, else the first.
        for (const auto& preset : mPresets)
            if (frameWidth(preset) < 1280) mCurrentPreset = preset;
    }
}

void QuickSettingsView::SetSizeSelf(int, int) {
    // A size change can come before the controls exist. The title is created first and stands for
    // all three here.
    if (mTitle.IsCreated()) PlaceTexts(true);
}

bool QuickSettingsView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(kBackground), 255);
    return true;
}

void QuickSettingsView::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    if (mIllustration.IsValid()) {
        const Tuvex::Extent size = mIllustration.GetSize();
        dc.DrawImage(mIllustration, client.x + U(74), client.y + U(39), size.width, size.height, 1.0f);
    }
}

void QuickSettingsView::DestroySelf() {
    // Each control is checked by itself, so a view whose creation never ran or stopped halfway can
    // be destroyed too.
    if (mTitle.IsCreated()) mTitle.Destroy();
    if (mInfo.IsCreated()) mInfo.Destroy();
    if (mNote.IsCreated()) mNote.Destroy();
}

bool QuickSettingsView::ObeyCommand(const Tuvex::Command&) { return true; }

void QuickSettingsView::Show(bool show) {
    if (show) {
        // The sequence may have changed since the last showing, so the pick is renewed before the
        // preview is asked to update and before the base class shows the view.
        SelectPresetForSequenceFrame();
        if (!IsSequenceEmpty()) PostUpdatePreviewView();
    }
    SettingsViewBase::Show(show);
}

SC::InterfaceRef<SC::IFlowData> QuickSettingsView::BuildFlowData() {
    InterfaceRef<SharingCenter::FlowDataBase> flowData = SharingCenter::GetPluginTable().createFlowData();
    if (!flowData) throw qelcore::classref::NullInterfaceException();
    // The preset may be null here, when none were loaded; only a missing flow data object raises
    // an exception.
    flowData->SetHeldPreset(mCurrentPreset);
    return qelcore::classref::QueryInterfaceRef<SC::IFlowData>(flowData.get());
}

// Copies the preset's frame into the record and appends the display rows. Without a record or a
// preset nothing is written. Rows are added to those already there, so a record filled twice lists
// them twice.
void QuickSettingsView::FillOutputInfo(std::shared_ptr<SC::OutputInfo> info) {
    const BE::Ref<BE::ISequence> sequence = RequireSequence();
    const long long ticks = sequence->GetEnd().GetTicks();
    if (!info || !mCurrentPreset) return;
    const auto frame = mCurrentPreset->GetFrameRect();
    info->frameLeft = frame.x;
    info->frameTop = frame.y;
    info->frameWidth = frame.width;
    info->frameHeight = frame.height;
    info->leading = 1;
    info->differsFromProject = false;
    if (frame.width >= 1 && frame.height >= 1)
        info->rows.emplace_back(Localize(kResolutionLabel), qelcore::utility::UTF8to16(std::to_string(frame.width) + " x " +
                                                                                         std::to_string(frame.height)));
    const long long seconds = SharingCenter::WholeSeconds(ticks);
    const double rate = mCurrentPreset->GetDataRate();
    // The estimate is the view's and reaches the host as the File Size row
    // only: the record's own size field is not the view's to write.
    mFileSizeEstimate = ticks != 0 && rate > 0 ? std::uint64_t(rate) * std::uint64_t(seconds) : 0;
    if (mFileSizeEstimate != 0)
        info->rows.emplace_back(Localize(kFileSizeLabel), SharingCenter::FormatFileSizeText(float(mFileSizeEstimate)));
    info->rows.emplace_back(Localize(kDurationLabel), SharingCenter::FormatDurationText(float(seconds)));
    info->rows.emplace_back(Localize(kExtensionLabel), u".mp4");
}

void QuickSettingsView::SelectPreset(const PlatformString&) {}

}  // namespace FastOut
