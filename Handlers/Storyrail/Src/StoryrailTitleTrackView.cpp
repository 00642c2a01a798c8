// The title row's life, its expert-edit button and its command.
#include "StoryrailBay/StoryrailTitleTrackView.h"

#include <algorithm>

#include "Localize.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailMetrics.h"
#include "StoryrailBay/StoryrailResources.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "Tesk/Resources.h"
#include "TitleRowSizes.h"
#include "Tuvex/Color.h"
#include "Tuvex/Commander.h"
#include "Tuvex/Scale.h"
#include "qelcore/threads/MainThread.h"

namespace StoryrailBay {

namespace internal {

// Computed on the first call and then shared by the row's layout, painting and hit test. The view
// scale is read that one time, so a later change of scale does not reach these sizes.
const TitleRowSizes& TitleSizes() {
    static const TitleRowSizes sizes = [] {
        const float s = Tuvex::GetViewScaleFactor();
        TitleRowSizes z;
        z.scale = s;
        z.u1 = ScaledSize(1, s);
        z.u3 = ScaledSize(3, s);
        z.u4 = ScaledSize(4, s);
        z.u6 = ScaledSize(6, s);
        z.u12 = ScaledSize(12, s);
        z.u14 = ScaledSize(14, s);
        // The sum of two sizes already scaled, so it equals u14 plus u4 at each scale; scaling 18
        // by itself could round differently.
        z.u18 = z.u14 + z.u4;
        z.u20 = ScaledSize(20, s);
        z.u24 = ScaledSize(24, s);
        z.u120 = ScaledSize(120, s);
        return z;
    }();
    return sizes;
}

}  // namespace internal

namespace {

using internal::TitleSizes;

// Binding this reference makes the sizes get computed while the program's statics are initialised,
// if no other call came first. Nothing reads it by name, hence the attribute.
[[maybe_unused]] const internal::TitleRowSizes& kTitleSizesAtLoad = TitleSizes();

constexpr char kExpertEditText[] = "$$$/Handlers/Storyrail/Title/SwitchWorkSpaceButton=Edit in Expert edit";

// The order, plain picture first and hover picture second, is what the painting code indexes by.
StoryrailTitleTrackView::ImagePair TitlePictures(const char* normal, const char* hover) {
    return {Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(normal)),
            Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(hover))};
}

}  // namespace

// Pictures are loaded here, while the button is so far an object without a window;
// FinishCreateSelf creates that. The command id given to the button is the one ObeyCommand looks
// for.
StoryrailTitleTrackView::StoryrailTitleTrackView(Tuvex::ViewBase* parent)
    : StoryrailGenericTrackView(parent, kRowTitle),
      mExpertEditButton(this, kCmdEditCaptionsInExpert, false, -1),
      mAddTextImages(TitlePictures("E_text_iconCaption.png", "E_text_iconCaption_H.png")),
      mMenuImages(TitlePictures("E_Caption_DropDown_N.png", "E_Caption_DropDown_H.png")),
      mEditImages(TitlePictures("E_Edit_iconCaption.png", "E_Edit_iconCaption_H.png")),
      mDurationImages(TitlePictures("E_Duration_iconCaption.png", "E_Duration_iconCaption_H.png")),
      mSelectedMenuImages(TitlePictures("E_Caption_S_DropDown_N.png", "E_Caption_S_DropDown_H.png")),
      mSelectedEditImages(TitlePictures("E_Edit_S_iconCaption.png", "E_Edit_S_iconCaption_H.png")),
      mSelectedDurationImages(TitlePictures("E_Duration_S_iconCaption.png", "E_Duration_S_iconCaption_H.png")),
      mAlertImage(Tuvex::Bitmap::LoadBitmapW(Tesk::GetResourceCollection(), std::string("P_Alert_32x32_XP.png"))) {
    SetName("StoryrailTitleTrackView");
}

// Covers a row that is destroyed without DestroySelf having run; the check keeps the button from
// being destroyed twice.
StoryrailTitleTrackView::~StoryrailTitleTrackView() {
    if (mExpertEditButton.IsCreated()) mExpertEditButton.Destroy();
}

// Takes the button's command and hands all others to the base handler. The posted lambda captures
// nothing, so it does not depend on this row still existing when it runs.
bool StoryrailTitleTrackView::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() != kCmdEditCaptionsInExpert) return Tuvex::CommandHandler::ObeyCommand(command);
    // The workspace switch tears this row down: it runs after the click has returned.
    qelcore::threads::AsyncCallFromMainThread(
        [] { Tuvex::PostCommand(Tuvex::Command(WSP::kCmdExpertWorkspace), true); }, 0);
    return true;
}

// The base is finished first, then the button is created as its child. If creation fails, the
// styling is skipped, and the other methods check IsCreated before they use the button. It starts
// hidden, and LayoutExpertEditButton decides when it shows.
void StoryrailTitleTrackView::FinishCreateSelf(const Rect& bounds) {
    StoryrailGenericTrackView::FinishCreateSelf(bounds);
    const auto& z = TitleSizes();
    const auto text = internal::Localize(kExpertEditText);
    Tuvex::ThemeButton::Info info(nullptr, Rect(0, 0, z.u120, z.u24), kExpertEditButtonID,
                                  Tuvex::ThemeButton::Bitmaps(), text, {});
    info.SetTextAlign(1).SetTitle(text).SetRequestsFocus(false).SetAlwaysDrawBackground(true).IsSticky(true);
    if (!Tuvex::ThemeButton::CreateThemeButton(this, mExpertEditButton, info)) return;
    // The styling values are the platform's; this framework keeps them as given.
    mExpertEditButton.SetButtonStyles(2, 0);
    mExpertEditButton.SetFaceColors(Tuvex::Color(112, 112, 112), Tuvex::Color(48, 48, 48));
    mExpertEditButton.SetToolTip(text);
    mExpertEditButton.SetTextColors(Tuvex::kColor_StoryrailContextualControlText,
                                    Tuvex::kColor_StoryrailContextualControlText, Tuvex::kColor_DarkGray);
    mExpertEditButton.SetTextShadow(false, Tuvex::Color(10, 10, 10), Tuvex::Color(10, 10, 10), 1.0f, 1.0f, 90);
    mExpertEditButton.Show(false);
}

// The button goes, then the base's teardown: its listeners on the title
// stations and its tip must not outlive the row.
void StoryrailTitleTrackView::DestroySelf() {
    if (mExpertEditButton.IsCreated()) mExpertEditButton.Destroy();
    StoryrailGenericTrackView::DestroySelf();
}

void StoryrailTitleTrackView::SetBoundsSelf(const Rect& bounds) {
    StoryrailGenericTrackView::SetBoundsSelf(bounds);
    if (!mExpertEditButton.IsCreated()) return;
    const auto& z = TitleSizes();
    const Rect client = ClientRect();
    // Centred in the client width and then moved right by u18: width 500 with u120 120 and u18 18
    // gives 18 + 190 = 208.
    mExpertEditButton.SetPositionAndSize(
        Rect(z.u18 + (client.width - z.u120) / 2, client.y + z.u3, z.u120, client.height - 2 * z.u3));
}

// The band reaches to the right edge of the last video cell. With no video cells, or a null last
// one, it is one cell plus u18 wide, and without a model it is 0. The sums are made in 64 bits and
// then clamped to the coordinate range.
std::int32_t StoryrailTitleTrackView::ReadOnlyBandWidth() const {
    const auto model = GetCommonInfo();
    if (!model) return 0;
    const auto videos = model->GetVideoItems();
    if (videos && !videos->empty() && videos->back()) {
        const Rect r = videos->back()->GetRect();
        return ClampCoordinate(std::int64_t(r.x) + r.width);
    }
    return ClampCoordinate(std::int64_t(model->GetCellWidth()) + TitleSizes().u18);
}

// Shows the button exactly when the titles are read-only. The question to the model is more than a
// query, as it can deselect titles, so call this when such a change is acceptable.
void StoryrailTitleTrackView::LayoutExpertEditButton() {
    const auto model = GetCommonInfo();
    if (!model || !mExpertEditButton.IsCreated()) return;
    const bool editable = model->DeselectReadOnlyTitleItems();
    if (!editable) {
        const auto& z = TitleSizes();
        const Rect client = ClientRect();
        // Limiting the width to the client area keeps the button centred over the visible part of
        // a long band: a band of 800 in a client of 500 is treated as 500.
        const std::int32_t w = std::min(ReadOnlyBandWidth(), client.width);
        const auto top = std::int32_t(float(client.y) + 4.0f * z.scale);
        const std::int32_t bottom = client.y + client.height - 3 * z.u3;
        // In a very low row the bottom edge can come out above the top, so the height is held at 0
        // instead of going negative.
        mExpertEditButton.SetPositionAndSize(Rect(z.u18 + (w - z.u120) / 2, top, z.u120, std::max(0, bottom - top)));
    }
    mExpertEditButton.Show(!editable);
}

}  // namespace StoryrailBay
