/*
 * Offers title templates to drag onto a video track and style swatches that recolour the selected
 * title. A drag begins in FillTemplateDrag, which builds a master clip into mDragged; when it
 * ends, TemplateDragEnded looks for that same master clip on the video tracks and selects the item
 * that uses it. A click on a swatch goes to ApplyStyle, which reads the selected title's look,
 * changes its colours, builds a new title clip and asks the sequence to swap it in. When there is
 * no title to style or the swap fails, mNote says so until the next success or Refresh.
 */
#include "ClipOptionsBay/TitlesPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "BaySupport/SelectedClip.h"
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/IVideoClip.h"
#include "Captionsmith/TitleTemplates.h"
#include "ClipOptionsBay/TitleStyleSwatch.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SelectionNotify.h"
#include "Tuvex/Color.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace ClipOptionsBay {

namespace {
// The cast drops the fraction: 6 at a factor of 1.25 gives 7.5 and so 7. The constants below are
// computed once, when statics are initialized, and keep the factor of that moment.
int TitlesScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kTitlesGap = TitlesScaled(6);
const int kLabelHeight = TitlesScaled(16);
const int kTemplateHeight = TitlesScaled(26);
const int kSwatchHeight = TitlesScaled(40);

constexpr char16_t kDefaultText[] = u"Your Title Here";

// The tiles' drag handlers keep references to these items, so the table must have static storage.
// Items that give no font or bold take the defaults of TitleTemplateItem.
constexpr TitleTemplateItem kTemplates[] = {
    // Plain, so that a font and Bold chosen in the titler show.
    {"Default Text", kDefaultText, 0xFFFFFFFFu, 0x00000000u, u"DejaVu Serif", false},
    {"Banner", kDefaultText, 0xFFFFFFFFu, 0xB0202020u},
    {"Headline", u"HEADLINE", 0xFFFFD23Fu, 0x00000000u},
};


// The one selected video clip when it is a title; empty otherwise.
BE::Ref<BE::ITrackItem> SelectedTitle(const BE::Ref<BE::ISequence>& sequence) {
    const auto found = BaySupport::OnlySelectedVideoClip(sequence);
    // The selected item need not be a clip item, so the result of this conversion is tested before
    // use, and each further step passes an empty reference on.
    const BE::Ref<BE::IClipTrackItem> clip{found};
    const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    return master && master->GetContentType() == BE::ContentType::kTitle ? found : BE::Ref<BE::ITrackItem>();
}

// How the title looks now, its text and setting kept by a style.
Captionsmith::TitleTemplate LookOf(const BE::Ref<BE::ITrackItem>& title) {
    const BE::Ref<BE::IClipTrackItem> clip{title};
    const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    const auto media = master ? master->GetMedia(0) : BE::Ref<BE::IMedia>();
    // The look is read from the source of the master clip's first media. If any link is absent, or
    // the source holds no title text, the result is a template with only the default text set.
    const BE::Ref<> source = media ? media->GetSource() : BE::Ref<>();
    const BE::Ref<BE::ITitleText> text{source};
    return text ? Captionsmith::TemplateOf(*text) : Captionsmith::TitleTemplate{kDefaultText};
}

// The clip's present name, given to its replacement so that restyling does not rename the title.
// Without a master clip it is "Title".
BE::PlatformString NameOf(const BE::Ref<BE::ITrackItem>& title) {
    const BE::Ref<BE::IClipTrackItem> clip{title};
    const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    return master ? master->GetName() : BE::PlatformString(u"Title");
}
}  // namespace

std::span<const TitleTemplateItem> TitleTemplateItems() { return kTemplates; }
std::span<const TitleStyleItem> TitleStyleItems() { return Captionsmith::TitleStyles(); }

TitlesPanel::TitlesPanel() { SetName("TitlesPanel"); }

TitlesPanel::~TitlesPanel() {
    // Destroyed here because a virtual call made from a base class destructor would no longer
    // reach this class's DestroySelf.
    if (IsCreated()) Destroy();
}

void TitlesPanel::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    // The labels start with an empty rectangle; Layout gives them their places once all the
    // children exist.
    for (auto* label : {&mTemplatesLabel, &mStylesLabel, &mNote}) {
        label->Create(this, empty, false);
        label->SetTextColorID(Tuvex::kColor_TextDefault);
        label->Show();
    }
    // The templates' category: each is dragged onto a video track.
    mTemplatesLabel.SetString(qelcore::utility::UTF8to16(kTitleCategory));
    mTemplatesLabel.SetName(kTitleCategory);
    mStylesLabel.SetString(u"Styles: click one to restyle the selected title");
    mNote.SetName(kControl_TitlesNote);
    for (const TitleTemplateItem& item : kTemplates) {
        // The first callback fills the drag's data when it is asked for, the second learns the
        // drop effect the drag ended with. Both use this panel, so the tiles must not outlive it.
        auto tile = std::make_unique<DragTile>();
        tile->Create(
            this, qelcore::utility::UTF8to16(item.name),
            [this, &item](Tuvex::DataSource& source) { FillTemplateDrag(source, item); },
            [this](std::int32_t taken) { TemplateDragEnded(taken); });
        tile->SetName(item.name);
        tile->Show();
        mTemplates.push_back(std::move(tile));
    }
    // The click handler holds a reference to the style item, not a copy, so the list behind
    // TitleStyles must outlive the swatches.
    for (const TitleStyleItem& item : Captionsmith::TitleStyles()) {
        auto swatch = std::make_unique<TitleStyleSwatch>();
        swatch->Create(this, qelcore::utility::UTF8to16(item.name), item.textColor, item.background,
                       [this, &item] { ApplyStyle(item); });
        swatch->SetName(item.name);
        swatch->Show();
        mStyles.push_back(std::move(swatch));
    }
    // Layout does nothing while mNote is not created, so bounds set before this point have to be
    // applied now.
    Layout();
}

void TitlesPanel::SetBoundsSelf(const Tuvex::Rect&) { Layout(); }

void TitlesPanel::Layout() {
    if (!mNote.IsCreated()) return;
    const int width = std::max(1, GetBounds().width);
    int y = 0;
    mTemplatesLabel.SetBounds(Tuvex::Rect(0, y, width, kLabelHeight));
    y += kLabelHeight;
    // Shares the width equally between the views of one row and moves y past it. With a gap of 6,
    // a width of 312 and three views, each gets (312 - 12) / 3 = 100 and they start at 0, 106 and
    // 212. An empty row counts as one view to avoid a division by zero, and still takes up its
    // height.
    const auto row = [&](auto& views, int height) {
        const int count = std::max<int>(1, int(views.size()));
        const int each = std::max(1, (width - (count - 1) * kTitlesGap) / count);
        for (std::size_t i = 0; i < views.size(); ++i)
            views[i]->SetBounds(Tuvex::Rect(int(i) * (each + kTitlesGap), y, each, height));
        y += height + kTitlesGap;
    };
    row(mTemplates, kTemplateHeight);
    mStylesLabel.SetBounds(Tuvex::Rect(0, y, width, kLabelHeight));
    y += kLabelHeight;
    row(mStyles, kSwatchHeight);
    mNote.SetBounds(Tuvex::Rect(0, y, width, kLabelHeight));
}

// The children are destroyed while their owners still hold them, and only then are the lists
// emptied. The labels are members, so they stay as objects and can be created again; the tiles and
// swatches are made anew.
void TitlesPanel::DestroySelf() {
    for (auto& tile : mTemplates)
        if (tile->IsCreated()) tile->Destroy();
    for (auto& swatch : mStyles)
        if (swatch->IsCreated()) swatch->Destroy();
    for (auto* label : {&mTemplatesLabel, &mStylesLabel, &mNote})
        if (label->IsCreated()) label->Destroy();
    mTemplates.clear();
    mStyles.clear();
}

void TitlesPanel::Refresh() {
    if (mNote.IsCreated()) mNote.SetString(u"");
}

// Runs for each drag, so each one gets its own newly made master clip, named after the template.
void TitlesPanel::FillTemplateDrag(Tuvex::DataSource& source, const TitleTemplateItem& item) {
    Captionsmith::TitleTemplate title{item.text, item.textColor, item.background};
    title.font = item.font;
    title.bold = item.bold;
    mDragged = {Captionsmith::CreateTitleMasterClip(title, qelcore::utility::UTF8to16(item.name),
                                                    Dravo::GetCurrentProjectSettings())};
    // A title that could not be made leaves a null entry. Once it is removed the list is empty and
    // the drag gets no data item.
    std::erase_if(mDragged, [](const auto& clip) { return !clip; });
    if (mDragged.empty()) return;
    // The data item is the address of mDragged, not the clips themselves. The list must therefore
    // stay where it is, unchanged, until the drag has ended, and the data means something only
    // inside this process.
    const BaySupport::ClipList* address = &mDragged;
    source.AddItem(Tuvex::kDataTypeName_TitleTemplateSelection, &address, sizeof(address));
}

void TitlesPanel::TemplateDragEnded(std::int32_t taken) {
    // The list is taken out first so that every return below leaves mDragged empty. The clear is
    // needed because a vector that was moved from has no specified content.
    const BaySupport::ClipList dragged = std::move(mDragged);
    mDragged.clear();
    if (taken == Tuvex::kDropEffectNone || dragged.empty()) return;
    // The title just placed is the one the user styles next: it becomes the
    // selection, as a click on it would make it.
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group) return;
    // Searches the video tracks in the order the group lists them and stops at the first match.
    // The comparison is with the master clip made for this drag, not with a name, which several
    // titles can share.
    for (const auto& track : group->GetTracks())
        for (const auto& item : track ? track->GetTrackItems(BE::kListClipsAndGaps, false)
                                      : std::vector<BE::Ref<BE::ITrackItem>>()) {
            const BE::Ref<BE::IClipTrackItem> clip{item};
            const auto child = clip ? clip->GetChildClip() : BE::Ref<BE::IChildClip>();
            // Gaps are listed too; an item without a child clip is passed over.
            if (!child || child->GetMasterClip() != dragged.front()) continue;
            BaySupport::SelectOnly(sequence, item);
            return;
        }
}

// Returns true only when the sequence accepted the replacement.
bool TitlesPanel::ApplyStyle(const TitleStyleItem& style) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto title = SelectedTitle(sequence);
    if (!title) {
        if (mNote.IsCreated()) mNote.SetString(kNoteSelectTitle);
        return false;
    }
    // Starts from the present look, so whatever the style does not set, such as the text, carries
    // over to the new title.
    Captionsmith::TitleTemplate styled = LookOf(title);
    styled.textColor = style.textColor;
    // A freeze frame the user chose stays the background.
    if (!styled.freezeFrame) styled.backgroundColor = style.background;
    // The title is not edited in place: a new master clip with the changed colours takes its place
    // under the same name.
    const auto replacement = Captionsmith::CreateTitleMasterClip(styled, NameOf(title), Dravo::GetCurrentProjectSettings());
    // If no replacement could be made, the sequence is not asked at all and the click counts as
    // refused.
    const bool applied = replacement && Dravo::SequenceActions::ReplaceTitle(sequence, title, replacement);
    if (mNote.IsCreated()) mNote.SetString(applied ? u"" : kNoteStyleRefused);
    return applied;
}

}  // namespace ClipOptionsBay
