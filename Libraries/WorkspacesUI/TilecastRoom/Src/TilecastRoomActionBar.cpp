/*
 * Runs the collage workspace's bottom bar: Undo and Redo at the left, Preview in the middle, Save
 * and Exit at the right, and the collage's length painted just before Preview. FinishCreateSelf
 * builds the buttons and fixes their widths, and SetBoundsSelf then places them using those
 * widths, so creation has to come first. Button commands arrive at ObeyCommand, which handles them
 * or turns them into general ones. Messages from the undo and workspace stations refresh the Undo
 * and Redo states or repaint the length, which is read afresh at each paint.
 */
#include "TilecastRoom/TilecastRoomActionBar.h"

#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolUndoStacks.h"
#include "SharedPanes/ScaledLengths.h"
#include "SharedPanes/SharedNames.h"
#include "SharedPanes/SharedPanesModule.h"
#include "Tesk/Tilecast.h"
#include "TilecastRoom/CollageLength.h"
#include "TilecastRoom/TilecastRoom.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/CommandIDs.h"

namespace TilecastRoom {

namespace {

using Tuvex::MakeCommandID;
using WCV::ScaledLength;

const Tuvex::Color kBarBackground(220, 221, 221);
const Tuvex::Color kLengthText(0, 0, 0);
const Tuvex::Color kLengthShadow(11, 11, 11);
const Tuvex::Color kThemedShadow(10, 10, 10);
const Tuvex::Color kCapsuleFill(243, 243, 243);

using qelcore::config::Localize;

// An image list of the pieces normal, rollover and the third state (a
// button's disabled pieces, a capsule's selected ones).
Tuvex::ImageList StateList(const Tuvex::ResourceCollection* resources, const std::string& base,
                           const char* thirdSuffix) {
    // The adding order gives each state its index. For example, base E_ButtonL with _D.png loads
    // E_ButtonL_N.png, E_ButtonL_R.png and E_ButtonL_D.png as images 0, 1 and 2.
    Tuvex::ImageList list;
    list.Add(Tuvex::Bitmap::GetBitmap(resources, base + "_N.png"));
    list.Add(Tuvex::Bitmap::GetBitmap(resources, base + "_R.png"));
    list.Add(Tuvex::Bitmap::GetBitmap(resources, base + thirdSuffix));
    return list;
}

}  // namespace

// The buttons are held by value, so their lifetime is that of this struct. Each one is tied to its
// command here, but becomes a real view only in FinishCreateSelf.
struct TilecastRoomActionBar::PrivateImpl {
    explicit PrivateImpl(TilecastRoomActionBar* bar)
        : exit(bar, WSP::kCmdCollageExit, false, -1),
          undo(bar, WSP::kCmdCollageUndo, false),
          redo(bar, WSP::kCmdCollageRedo, false),
          preview(bar, WSP::kCmdPreviewCreation, false),
          save(bar, WSP::kCmdCollageSave, false, -1),
          labelFont(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0))) {}

    Tuvex::ThemeButton exit;
    Tuvex::ThemeCapsuleButton undo;
    Tuvex::ThemeCapsuleButton redo;
    Tuvex::ThemeCapsuleButton preview;
    Tuvex::ThemeButton save;
    Tuvex::Font labelFont;
};

TilecastRoomActionBar::TilecastRoomActionBar() : WSP::ActionBar(nullptr), mImpl(std::make_unique<PrivateImpl>(this)) {}

// Leaves the stations first, so that no message reaches a bar being torn down. Destroying here,
// while this class's part still exists, lets DestroySelf run with mImpl intact; in a base
// destructor the override would no longer be called.
TilecastRoomActionBar::~TilecastRoomActionBar() {
    LeaveAllStations();
    if (IsCreated()) Destroy();
}

Tuvex::ThemeButton& TilecastRoomActionBar::GetExitButton() { return mImpl->exit; }
Tuvex::ThemeButton& TilecastRoomActionBar::GetSaveButton() { return mImpl->save; }
Tuvex::ThemeCapsuleButton& TilecastRoomActionBar::GetUndoButton() { return mImpl->undo; }
Tuvex::ThemeCapsuleButton& TilecastRoomActionBar::GetRedoButton() { return mImpl->redo; }
Tuvex::ThemeCapsuleButton& TilecastRoomActionBar::GetPreviewButton() { return mImpl->preview; }

void TilecastRoomActionBar::FinishCreateSelf(const Tuvex::Rect& b) {
    qelcore::messaging::AddListener(Dravo::kStation_Undo, this);
    qelcore::messaging::AddListener(WSP::kStation_Workspace, this);

    // The button backgrounds come from this library's own resources, the capsules' icons from the
    // shared panes' resources.
    const Tuvex::ResourceCollection* own = GetResourceCollection();
    const Tuvex::ResourceCollection* shared = WCV::GetResourceCollection();
    const Tuvex::ImageList left = StateList(own, "E_ButtonL", "_D.png");
    const Tuvex::ImageList centre = StateList(own, "E_ButtonC", "_D.png");
    const Tuvex::ImageList right = StateList(own, "E_ButtonR", "_D.png");
    const Tuvex::Bitmap selectedLeft = Tuvex::Bitmap::GetBitmap(own, "E_ButtonL_S.png");
    const Tuvex::Bitmap selectedCentre = Tuvex::Bitmap::GetBitmap(own, "E_ButtonC_S.png");
    const Tuvex::Bitmap selectedRight = Tuvex::Bitmap::GetBitmap(own, "E_ButtonR_S.png");
    const Tuvex::ImageList capsuleLeft = StateList(own, "E_ActionButtonL", "_S.png");
    const Tuvex::ImageList capsuleCentre = StateList(own, "E_ActionButtonC", "_S.png");
    const Tuvex::ImageList capsuleRight = StateList(own, "E_ActionButtonR", "_S.png");
    const Tuvex::Bitmap capsuleSingle = Tuvex::Bitmap::GetBitmap(own, "E_ActionButtonC_N.png");

    const int s2 = ScaledLength(2), s5 = ScaledLength(5), s9 = ScaledLength(9);
    const int themedHeight = Tuvex::Bitmap::GetBitmap(own, "E_ButtonL_N.png").GetSize().height;

    struct Themed {
        Tuvex::ThemeButton* button;
        int id;
        const char* label;
        const char* toolTip;
    };
    // Exit and Save start at the origin with a nominal width of 70 scaled units. SetBoundsSelf,
    // called at the end, moves them to the right end and keeps that width.
    const Themed themed[] = {
        {&mImpl->exit, 110, "$$$/Libraries/TilecastRoom/ActionBar/ExitTilecastString=Exit",
         "$$$/Libraries/TilecastRoom/ActionBar/ExitToolTip=Exit Tilecast"},
        {&mImpl->save, 114, "$$$/Libraries/TilecastRoom/ActionBar/SaveTilecastString=Save",
         "$$$/Libraries/TilecastRoom/ActionBar/SaveToolTip=Save Tilecast"},
    };
    for (const Themed& t : themed) {
        Tuvex::ThemeButton::Info info(nullptr, Tuvex::Rect(0, 0, ScaledLength(70), themedHeight), t.id, {},
                                      Localize(t.toolTip), {});
        info.SetRequestsFocus(false)
            .SetTextAlign(1)
            .SetTitle(Localize(t.label))
            .SetBackgroundImages(left, centre, right);
        Tuvex::ThemeButton::CreateThemeButton(this, *t.button, info);
        t.button->SetSelectedBackgroundImages(selectedLeft, selectedCentre, selectedRight);
        t.button->SetTextShadow(false, kThemedShadow, kThemedShadow, 1.0f, 1.0f, 90);
        t.button->SetTextColors(WCV::kColor_ActionBarButtonNormal, WCV::kColor_ActionBarButtonRollover,
                                WCV::kColor_ActionBarButtonSelected);
        t.button->Enable(true);
    }

    struct Capsule {
        Tuvex::ThemeCapsuleButton* button;
        int id;
        const char* label;
        const char* toolTip;
        const char* icon;
        int insets;  // how many 9·s the width holds
    };
    const Capsule capsules[] = {
        {&mImpl->undo, WSP::kCmdCollageUndo, "$$$/Libraries/TilecastRoom/ActionBar/UndoTilecastString=Undo",
         "$$$/Libraries/TilecastRoom/ActionBar/UndoToolTip=Undo", "E_Icon_Undo.png", 2},
        {&mImpl->redo, WSP::kCmdCollageRedo, "$$$/WCV/CommonActionBar/RedoString=Redo",
         "$$$/Libraries/TilecastRoom/ActionBar/RedoToolTip=Redo", "E_Icon_Redo.png", 2},
        {&mImpl->preview, 113, "$$$/WCV/CommonActionBar/PreviewString=Preview",
         "$$$/Libraries/TilecastRoom/ActionBar/PreviewToolTip=Preview Tilecast", "Playscene.png", 3},
    };
    // Preview's width counts the Redo icon's width, as the bar always has.
    const int redoIconWidth = Tuvex::Bitmap::GetBitmap(shared, "E_Icon_Redo.png").GetSize().width;
    // Running left edge for Undo and Redo: each capsule starts one pixel after the one before.
    // Preview ignores it and is centred.
    int x = b.x;
    for (const Capsule& c : capsules) {
        const Tuvex::PlatformString label = Localize(c.label);
        const Tuvex::Bitmap icon = Tuvex::Bitmap::LoadBitmapW(shared, c.icon);
        const int iconWidth = c.button == &mImpl->preview ? redoIconWidth : icon.GetSize().width;
        // The width is the title plus insets, gaps and icon. With lengths unscaled, a 30 pixel
        // title and a 16 pixel icon, Undo gets 30 + 2 * 9 + 2 + 5 + 16 = 71. SetBoundsSelf keeps
        // this width, so a title changed later would not widen its button.
        const int width = static_cast<int>(mImpl->labelFont.StringWidth(label)) + c.insets * s9 + s2 + s5 + iconWidth;
        const int bx = c.button == &mImpl->preview ? (ClientRect().width - width) / 2 : x;
        Tuvex::ThemeButton::Info info(
            nullptr, Tuvex::Rect(bx, b.y, width, b.height), c.id,
            Tuvex::ThemeButton::Bitmaps(icon, icon, Tuvex::Bitmap::LoadDimmedBitmap(shared, c.icon)),
            Localize(c.toolTip), {});
        info.SetRequestsFocus(false).SetTitle(label).SetTextOffset(s5, 0).SetBackgroundImages(left, centre, right);
        Tuvex::ThemeButton::CreateThemeButton(this, *c.button, info);
        c.button->SetSelectedBackgroundImages(selectedLeft, selectedCentre, selectedRight);
        c.button->SetImageLists(capsuleLeft, capsuleRight, capsuleCentre, capsuleSingle, 1, 10, true);
        c.button->SetContentInset(s9);
        c.button->SetTextMode(2);
        c.button->SetFill(true, kCapsuleFill, kCapsuleFill, 1.0f, 1.0f, 90);
        c.button->SetThemedEnabled(false);
        c.button->SetRolloverTextColor(WCV::kColor_ActionBarButtonRollover);
        c.button->SetNormalTextColor(WCV::kColor_ActionBarButtonNormal);
        c.button->SetSelectedTextColor(WCV::kColor_ActionBarButtonSelected);
        x += width + 1;
    }
    mImpl->preview.Show(true);
    mImpl->preview.Enable(true);
    // The stack may already hold steps when the bar is created, and no message need follow to say
    // so, so the first state is read directly.
    RefreshUndoButtons();
    // Needs the widths set above: this puts Exit and Save in their places and lines up the
    // capsules against the client area.
    SetBoundsSelf(GetBounds());
}

// Undoes FinishCreateSelf. The stations are left before the buttons go, since a message handled in
// between would touch buttons already destroyed. The IsCreated check lets this run when some
// buttons were never created. The casts give the braced list a single element type, which the loop
// needs to deduce it.
void TilecastRoomActionBar::DestroySelf() {
    qelcore::messaging::RemoveListener(WSP::kStation_Workspace, this);
    qelcore::messaging::RemoveListener(Dravo::kStation_Undo, this);
    for (Tuvex::ThemeButton* button :
         {&mImpl->exit, static_cast<Tuvex::ThemeButton*>(&mImpl->undo), static_cast<Tuvex::ThemeButton*>(&mImpl->redo),
          static_cast<Tuvex::ThemeButton*>(&mImpl->preview), &mImpl->save})
        if (button->IsCreated()) button->Destroy();
}

// Lays out from both ends and the middle, changing positions and heights but keeping the widths
// chosen at creation. Nothing here stops the groups from overlapping in a very narrow bar.
void TilecastRoomActionBar::SetBoundsSelf(const Tuvex::Rect& b) {
    const Tuvex::Rect c = ClientRect();
    const Tuvex::Rect undo = mImpl->undo.GetBounds();
    mImpl->undo.SetBounds(Tuvex::Rect(c.x, c.y, undo.width, c.height));
    // The one pixel gap matches the step used in FinishCreateSelf: with Undo 71 wide at 0, Redo
    // starts at 72.
    mImpl->redo.SetBounds(Tuvex::Rect(c.x + undo.width + 1, c.y, mImpl->redo.GetBounds().width, c.height));
    const int previewWidth = mImpl->preview.GetBounds().width;
    mImpl->preview.SetBounds(Tuvex::Rect((c.width - previewWidth) / 2, c.y, previewWidth, c.height));

    // Placed from the right edge inwards, Exit first, as Save's place depends on it. If scaled
    // lengths equal the plain ones and the bar is 1000 wide from 0, Exit ends at 990; being 70
    // wide it starts at 920, and Save ends at 900.
    const int end = b.x + b.width - 2 * ScaledLength(5);
    const int h = Tuvex::Bitmap::GetBitmap(GetResourceCollection(), "E_ButtonL_S.png").GetSize().height;
    // Centres the buttons by the height of their artwork instead of stretching them to the bar.
    // Each half is rounded down separately: height 41 and artwork 24 give 20 - 12 = 8.
    const int y = b.height / 2 - h / 2;
    const int exitWidth = mImpl->exit.GetBounds().width;
    const int exitX = end - exitWidth;
    mImpl->exit.SetBounds(Tuvex::Rect(exitX, y, exitWidth, h));
    const int saveWidth = mImpl->save.GetBounds().width;
    mImpl->save.SetBounds(Tuvex::Rect(exitX - ScaledLength(20) - saveWidth, y, saveWidth, h));
}

// The space left of Preview, ending 22 scaled units before it. Subtracting area.x keeps that right
// edge in place wherever the area starts. Unscaled, a client width of 1000 and a Preview of 100
// give (1000 - 100) / 2 - 22 = 428, while Preview starts at 450.
Tuvex::Rect TilecastRoomActionBar::GetLengthTextArea() const {
    Tuvex::Rect area = ClientRect();
    area.width = (area.width - mImpl->preview.GetBounds().width) / 2 - ScaledLength(22) - area.x;
    return area;
}

// The background goes first because it covers the whole client area; the two edge lines go last so
// that they lie over everything else.
void TilecastRoomActionBar::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, kBarBackground, 255);
    auto previews = Tesk::TilecastPreviewSequenceManager::Instance();
    if (previews && previews->IsInitialized()) {
        const qelmediatypes::TickTime length = previews->GetDuration(0);
        // The formatter would turn an invalid length into 00:00; here it draws no text at all,
        // just as when the preview manager is missing or not initialised.
        if (length != qelmediatypes::kTime_Invalid) {
            const Tuvex::PlatformString text = FormatCollageLength(length);
            const Tuvex::Rect area = GetLengthTextArea();
            const int width = static_cast<int>(mImpl->labelFont.StringWidth(text));
            // The rectangle is exactly as wide as the text and ends at the area's right edge, so
            // the text is right-aligned even though it is drawn centred. In an area 428 wide, a 50
            // pixel text starts at 378.
            dc.DrawString(mImpl->labelFont, Tuvex::Rect(area.x + area.width - width, area.y, width, area.height), text,
                          kLengthText, Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter,
                          Tuvex::Truncate::kNone, false, kLengthShadow, 1.0f, 1.0f, 90);
        }
    }
    // The top line grows with the view scale, cut to whole pixels: a factor of 1.5 gives 1 and 2.0
    // gives 2. The bottom line stays one pixel high.
    const int topHeight = static_cast<int>(Tuvex::GetViewScaleFactor());
    dc.FillRect(Tuvex::Rect(client.x, client.y, client.width, topHeight),
                Tuvex::ColorManager::GetColor(Tuvex::kColor_Black), 255);
    dc.FillRect(Tuvex::Rect(client.x, client.y + client.height - 1, client.width, 1),
                Tuvex::ColorManager::GetColor(Tuvex::kColor_White), 255);
}

// Copies the stack's current state to the two buttons. With no stack, they keep the state they
// had.
void TilecastRoomActionBar::RefreshUndoButtons() {
    if (auto stack = Dravo::TilecastUndoStack::Instance()) {
        mImpl->undo.Enable(stack->CanUndo());
        mImpl->redo.Enable(stack->CanRedo());
    }
}

// Returning true ends the command's journey, while false lets it go on up the chain. Preview's
// command is not handled here and so takes the second way.
bool TilecastRoomActionBar::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id == WSP::kCmdCollageExit) {
        // After the click's own handling has returned: the manager may then
        // leave the workspace, and this bar with it.
        qelcore::threads::AsyncCallFromMainThread([] { Tuvex::PostCommand(Tuvex::Command(WSP::kCmdLeaveTilecast), true); });
        return true;
    }
    if (id == WSP::kCmdCollageUndo) {
        // Swaps the collage's own command for the general one and posts it from this bar. The bar
        // does not obey kCmdUndo, so the new command passes on to its superiors instead of looping
        // back.
        PostCommand(Tuvex::Command(Tuvex::kCmdUndo));
        return true;
    }
    if (id == WSP::kCmdCollageRedo) {
        PostCommand(Tuvex::Command(Tuvex::kCmdRedo));
        return true;
    }
    if (id == WSP::kCmdCollageSave) {
        auto projects = Tesk::Tilecast::TilecastProjectManager::Instance();
        if (!projects) {
            // A missing manager is reported, yet the command still counts as obeyed, so nobody
            // further up tries to handle it.
            qelcore::debug::ReportInputContractViolation("collage project manager present", __FILE__, __func__);
            return true;
        }
        bool saved = true;
        projects->SaveProject(&saved, false);
        return true;
    }
    return false;
}

// The undo messages serve only as a signal: their content is not read, and the state comes from
// the stack. The bottom bar message needs just a repaint, because PaintSelf asks for the duration
// itself.
void TilecastRoomActionBar::ListenToMessage(const qelcore::messaging::Message& message) {
    if (message.Is<Dravo::UndoStackChangedMessage>() || message.Is<Dravo::TilecastUndoStackChangedMessage>() ||
        message.Is<Dravo::RefreshUndoButtonsMessage>())
        RefreshUndoButtons();
    else if (message.Is<WSP::UpdateTilecastBottomBarMessage>())
        Invalidate();
}

}  // namespace TilecastRoom
