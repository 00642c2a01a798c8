#pragma once
// Clip options: the panels of the action bar in one floating panel, where
// the editor keeps them. A row of panel buttons (Adjust, Effects,
// Transitions, Titles & Text, Music, Graphics, Tools, Applied Effects) opens
// each panel under it. The workspace's panel commands (WSP::kCmd...Panel,
// which the action bar's buttons and the storyboard's guiding boxes post)
// open the panel they name, and the view's window when it is closed; a
// second press while that panel shows closes the window. The
// Effects panel lists its categories beside the effects of the one chosen.
// The Effects panel's tiles are dragged onto a clip (in the timeline or the
// monitor), the Transitions panel's onto an edit in the timeline; those
// views take the drops as they take any effect or transition drag, so each
// is one undo step there. A transition taken opens the Transition
// Adjustment panel (TransitionAdjustPanel.h) for it, whose Done applies and
// finishes the step that waits for it. Applied
// Effects lists the selected clip's effects. Adjust, Titles & Text, Music
// and Graphics keep their controls in panel bodies of their own (PanelBody);
// a panel without any says that it offers nothing in this editor (the
// README says what each leaves out).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "BE/ISequence.h"
#include "BaySupport/DraggedItems.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsGuide.h"
#include "ClipOptionsBay/DragTile.h"
#include "ClipOptionsBay/PanelBody.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "Varn/EffectModules.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/messaging/Message.h"

namespace ClipOptionsBay {

class TransitionAdjustPanel;

class ClipOptionsView : public Tuvex::WindowImpl {
public:
    ClipOptionsView();
    ~ClipOptionsView() override;
    ClipOptionsView(const ClipOptionsView&) = delete;
    ClipOptionsView& operator=(const ClipOptionsView&) = delete;

    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    Panel GetPanel() const { return mPanel; }
    void ShowPanel(Panel panel);
    // The Effects panel lists the category's effects (its index in
    // EffectCategories()).
    void ShowEffectCategory(int category);
    int GetEffectCategory() const { return mEffectCategory; }
    // The guided steps that point here (the panel window's hooks call it).
    ClipOptionsGuide& GetGuidedMarks() { return mGuide; }
    // The Transition Adjustment panel's controls (null before creation).
    TransitionAdjustPanel* GetTransitionAdjustPanel() const;
    // An item of a panel was taken where it was dragged: once the edit has
    // moved on from the step that pointed at it (the drop's report is
    // queued ahead of this), that step's highlight goes.
    void LeaveStepOnceMovedOn();

    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void DestroySelf() override;
    void OnClose() override;

private:
    struct Tile {
        std::unique_ptr<DragTile> view;
        Panel panel;
        const char16_t* matchName;
        int category;
    };
    // The tile shows in the open panel (an effect: in the category chosen).
    bool Shows(const Tile& tile) const;

    // What the drag of an effect or a transition tile carries, and what is
    // done when it ends.
    void FillEffectDrag(Tuvex::DataSource& source, const char16_t* matchName);
    void FillTransitionDrag(Tuvex::DataSource& source, const char16_t* matchName);
    void EffectDragEnded(std::int32_t taken);
    void TransitionDragEnded(std::int32_t taken);
    // Fills the Applied Effects panel from the active sequence's selection.
    void ListAppliedEffects();
    // The widths of a row of panel buttons (count from first) in the width.
    std::vector<int> RowWidths(std::size_t first, std::size_t count, int width) const;
    void Layout();
    // Opens the view's panel window through the workspace manager, when it
    // is not on the screen.
    void OpenWindow();
    // The panel a workspace panel command names: shown (the window opened),
    // or with toggle, when it shows already, the window closed.
    void ShowWorkspacePanel(Panel panel, bool toggle);
    void Reveal(const GE::GuidedMark& mark);
    // Once the step after a transition drop shows, the panel's control it
    // names is where it points and takes presses (the step is told to the
    // timeline only).
    void PointAtDoneLater(int hops = 3);

    Panel mPanel = Panel::kEffects;
    int mEffectCategory = 0;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mPanelButtons;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mCategoryButtons;
    std::vector<Tile> mTiles;
    std::vector<std::unique_ptr<Tuvex::Static>> mAppliedRows;
    std::vector<std::unique_ptr<PanelBody>> mBodies;
    Tuvex::Static mHeading;
    Tuvex::Static mNote;
    Tuvex::TextButton mDoneButton;
    ClipOptionsGuide mGuide;
    // What a drag from here points at, alive while the drag runs.
    BaySupport::FilterList mDraggedEffects;
    BE::Ref<Varn::ITransitionModule> mDraggedTransition;
    // A request on the workspace's station to show a panel of the right
    // panel (WSP::ShowCustomToolTipInRightPanel): the panel shows, and the
    // window if closed.
    qelcore::messaging::ScopedListener mPanelRequests;
};

}  // namespace ClipOptionsBay
