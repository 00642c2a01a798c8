/*
 * The panel around the catalogue list: a heading, and below it either the list or a message saying
 * why nothing is listed. FinishCreateSelf makes the children and ends with Refresh, which reloads
 * the list, chooses the message and lays the children out; DidShow runs it again when the panel is
 * shown, then points the guided marks at the list. Closing at a guided step asks for the panel to
 * be opened again.
 */
#include "CatalogueBay/CatalogueView.h"

#include <algorithm>

#include "BaySupport/ToolSteps.h"
#include "CatalogueBay/CatalogueControls.h"
#include "Quist/QuistManager.h"
#include "Tuvex/Color.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Tuvex/WeakRef.h"
#include "Workspace/CommandIDs.h"

namespace CatalogueBay {

namespace {
int PanelScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kMargin = PanelScaled(8);
const int kHeadingHeight = PanelScaled(26);
}  // namespace

qelcore::geom::ExtentT<int> CatalogueView::GetPreferredFloatingSize() { return {PanelScaled(320), PanelScaled(420)}; }

CatalogueView::CatalogueView() : mGuidedMarks(CatalogueGuidedMarks()) { SetName("Catalogue"); }

// Destroyed here, while the child views, which are members, still exist; they go once this body
// has ended.
CatalogueView::~CatalogueView() {
    if (IsCreated()) Destroy();
}

void CatalogueView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    const Tuvex::Rect empty;
    mHeading.Create(this, empty, false);
    mHeading.SetTextColorID(Tuvex::kColor_TextDefault);
    mHeading.SetFontID(Tuvex::FontManager::GetFontID(3, 1));
    mHeading.SetString(u"Media catalogue");
    mHeading.Show();
    mList.Create(this, empty);
    mMessage.Create(this, empty, false);
    mMessage.SetTextColorID(Tuvex::kColor_TextDefault);
    mMessage.SetTextWrap(true);
    Refresh();
}

void CatalogueView::Refresh() {
    mList.Refresh();
    if (!Quist::GetQuistManager())
        mMessageText = u"The media catalogue is not available.";
    else if (mList.GetEntries().empty())
        mMessageText =
            u"The media catalogue holds no media yet. Media you import with Add Media's Files and Folders is "
            u"catalogued here.";
    else
        mMessageText.clear();
    // Before creation only the entries and the text are brought up to date; FinishCreateSelf calls
    // again once the children can show them.
    if (!mList.IsCreated()) return;
    mMessage.SetString(mMessageText);
    mMessage.Show(!mMessageText.empty());
    mList.Show(mMessageText.empty());
    Layout();
}

void CatalogueView::SetSizeSelf(int, int) { Layout(); }

// The list and the message share one body, since Refresh shows just one of them. At scale 1 a 320
// x 420 client gives a width of 304, a top of 42 and a body 370 high; smaller clients are held to
// at least 1.
void CatalogueView::Layout() {
    if (!mList.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    const int width = std::max(client.width - 2 * kMargin, 1);
    mHeading.SetBounds({kMargin, kMargin, width, kHeadingHeight});
    const int top = kMargin + kHeadingHeight + kMargin;
    const Tuvex::Rect body(kMargin, top, width, std::max(client.height - top - kMargin, 1));
    mList.SetBounds(body);
    mMessage.SetBounds(body);
}

bool CatalogueView::PaintWindowBackgroundSelf(Tuvex::DC& dc) {
    Tuvex::FillWindowBackground(dc, ClientRect());
    return true;
}

void CatalogueView::DidShow() {
    // Media imported while the panel was away are listed when it comes back.
    Refresh();
    // Told its step while hidden, the panel points at the list now.
    mGuidedMarks.Repoint(*this, mGuidedMarks.GetStep());
}

void CatalogueView::OnClose() {
    // The manager's command opens it, as it did the first time.
    BaySupport::OpenAgainAtStep(*this, mGuidedMarks, [manager = Tuvex::WeakRef<Tuvex::Commander>(GetSuperCommander())] {
        // This runs later, from the main thread's queue, when the commander may be gone; then
        // nothing is posted.
        if (Tuvex::Commander* commander = manager.Get())
            commander->PostCommand(Tuvex::Command(WSP::kCmdEmbeddedSortavel));
    });
}

}  // namespace CatalogueBay
