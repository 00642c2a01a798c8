// What each clip-options panel shows, and the drags its tiles start.
#include <string>

#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "ClipOptionsBay/TransitionAdjustPanel.h"
#include "Tuvex/DataTransfer.h"
#include "Varn/FilterModules.h"
#include "qelcore/utility/UTF.h"

#include "SelectedClip.h"

namespace ClipOptionsBay {

namespace {
// One row per panel, looked up by ShowPanel. An empty note clears the line under the heading; for
// Applied Effects, ListAppliedEffects then writes its own.
struct PanelText {
    Panel panel;
    const char16_t* heading;
    const char16_t* note;
};
// The panels this editor does not fill say so rather than stand empty.
constexpr PanelText kPanelTexts[] = {
    {Panel::kAdjust, u"Adjust",
     u"Each thumbnail changes the selected clip; on an adjustment layer it changes every clip under it."},
    {Panel::kEffects, u"Effects", u"Drag an effect onto a clip in the timeline or the monitor."},
    {Panel::kTransitions, u"Transitions", u"Drag a transition onto the edit between two clips in the timeline."},
    {Panel::kTitles, u"Titles & Text", u""},
    {Panel::kMusic, u"Music", u""},
    {Panel::kGraphics, u"Graphics", u"Drag a graphic onto the monitor or onto a track in the timeline."},
    {Panel::kTools, u"Tools",
     u"Time Remapping and Trimwise work on the selected clip; Narration records from the playhead."},
    {Panel::kAppliedEffects, u"Applied Effects", u""},
    {Panel::kTransitionAdjustment, u"Transition Adjustment",
     u"Set the transition's Duration and, under More, its Alignment; Apply shows it so, Done applies and closes."},
};

}  // namespace

// Switches the bay to a panel by showing and hiding views that already exist; only the Applied
// Effects rows are built anew. Calling it with the current panel is a refresh, which
// EffectDragEnded relies on.
void ClipOptionsView::ShowPanel(Panel panel) {
    mPanel = panel;
    // Before the controls exist only the choice is kept in mPanel; nothing is drawn or listed.
    if (!mHeading.IsCreated()) return;
    for (const PanelText& text : kPanelTexts) {
        if (text.panel != panel) continue;
        mHeading.SetString(text.heading);
        mNote.SetString(text.note);
    }
    for (const Tile& tile : mTiles) tile.view->Show(Shows(tile));
    for (const auto& button : mCategoryButtons) button->Show(panel == Panel::kEffects);
    for (const auto& body : mBodies) {
        // Only the body being shown is refreshed; the others are just hidden.
        body->Show(body->GetPanel() == panel);
        if (body->GetPanel() == panel) body->Refresh();
    }
    mDoneButton.Show(panel == Panel::kTransitionAdjustment);
    // Comes after the table's note is set, since it may replace that note, and before Layout,
    // since it adds and removes rows.
    ListAppliedEffects();
    Layout();
    Invalidate();
}

// Rebuilds the rows from the selected clip's component chain. The old rows go first whatever the
// panel, so leaving Applied Effects also removes them. A clip with two effects gets an empty note
// and two rows; one with none gets the note alone.
void ClipOptionsView::ListAppliedEffects() {
    for (auto& row : mAppliedRows)
        if (row->IsCreated()) row->Destroy();
    mAppliedRows.clear();
    if (mPanel != Panel::kAppliedEffects) return;
    const auto clip = SelectedClip();
    const BE::Ref<BE::IComponentOwner> owner{clip};
    // No selection, or one that owns no components, ends as a null chain and the "Select a clip"
    // note.
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    if (!chain) {
        mNote.SetString(u"Select a clip to see its effects.");
        return;
    }
    const auto names = chain->GetEffectMatchNames();
    mNote.SetString(names.empty() ? u"The selected clip has no effects." : u"");
    for (const auto& name : names) {
        auto row = std::make_unique<Tuvex::Static>();
        row->Create(this, Tuvex::Rect(), false);
        row->SetName(qelcore::utility::UTF16to8(name));
        row->SetString(name);
        row->Show();
        mAppliedRows.push_back(std::move(row));
    }
}

void ClipOptionsView::FillEffectDrag(Tuvex::DataSource& source, const char16_t* matchName) {
    // The drag item carries the address of this member, not the list itself, so the list has to
    // stay in place until EffectDragEnded clears it.
    mDraggedEffects = {Varn::FindFilterModule(matchName)};
    const BaySupport::FilterList* address = &mDraggedEffects;
    source.AddItem(Tuvex::kDataTypeName_FilterVector, &address, sizeof(address));
}

void ClipOptionsView::EffectDragEnded(std::int32_t) {
    mDraggedEffects.clear();
    // The result of the drag is ignored: the list is rebuilt even after a drop that was refused.
    if (mPanel == Panel::kAppliedEffects) ShowPanel(mPanel);
}

void ClipOptionsView::FillTransitionDrag(Tuvex::DataSource& source, const char16_t* matchName) {
    // Has to run before the drop changes the sequence; TransitionDragEnded turns to the same panel
    // afterwards.
    if (TransitionAdjustPanel* adjust = GetTransitionAdjustPanel()) adjust->NoteTransitionsBeforeDrop();
    // Held in a member for the same reason as the dragged effects: the item points at it until the
    // drag ends.
    mDraggedTransition = Varn::FindTransitionModule(matchName);
    const BE::Ref<Varn::ITransitionModule>* address = &mDraggedTransition;
    source.AddItem(Tuvex::kDataTypeName_Transition, &address, sizeof(address));
}

void ClipOptionsView::TransitionDragEnded(std::int32_t taken) {
    // Let go on every outcome, before the early return for a refused drop.
    mDraggedTransition = {};
    // A transition taken is adjusted next.
    if (taken == Tuvex::kDropEffectNone) return;
    // Precedes ShowPanel, whose Refresh of the adjustment body should find the dropped transition
    // already taken.
    if (TransitionAdjustPanel* adjust = GetTransitionAdjustPanel()) adjust->TakeDroppedTransition();
    ShowPanel(Panel::kTransitionAdjustment);
    PointAtDoneLater();
}

// Searches the bodies by type and returns the first match, still owned by mBodies, or null when
// there is none, which callers check.
TransitionAdjustPanel* ClipOptionsView::GetTransitionAdjustPanel() const {
    for (const auto& body : mBodies)
        if (auto* adjust = dynamic_cast<TransitionAdjustPanel*>(body.get())) return adjust;
    return nullptr;
}

}  // namespace ClipOptionsBay
