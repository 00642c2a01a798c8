/*
 * Drives the arrow's real window on behalf of a node: the node keeps a picture name and a pointer
 * to its owner, and the window calls go through to that owner. CreateOSWindow has to come first,
 * since a shape is cut only for a created window. After that, a new picture name or a new size
 * cuts the shape again. Without an owner the calls do nothing or give empty values.
 */
#include "CoachMarks/ArrowOSWindow.h"

#include <cmath>

#include "ArrowImages.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "Tuvex/Application.h"

namespace GE {

void ArrowOSWindow::CreateOSWindow(const qelcore::geom::RectT<float>& rect, Tuvex::OSWindow* parent, bool,
                                   const qelcore::utility::ImmutableString& imageName) {
    if (!mOwner) return;
    mImageName = imageName;
    // Rounds outwards so that a fractional rectangle loses no edge pixels: x 10.2 with width 5.5
    // gives left 10 and right 16, so a width of 6.
    const int left = int(std::floor(rect.x));
    const int top = int(std::floor(rect.y));
    const int right = int(std::ceil(rect.x + rect.width));
    const int bottom = int(std::ceil(rect.y + rect.height));
    Tuvex::OSWindow* owner = parent;
    if (!owner) {
        auto* app = Tuvex::Application::Instance();
        owner = app ? app->GetMainWindow() : nullptr;
    }
    // The translucency comes from the window opacity, so the layered flag
    // changes nothing here.
    mOwner->CreateTopLevel("GEArrowWindow", Tuvex::Rect(left, top, right - left, bottom - top), owner,
                           Tuvex::WindowKind::kPopup);
    // Comes after CreateTopLevel, as UpdateWindowRegion returns early for a window that is not
    // created yet.
    UpdateWindowRegion();
    UI_Show(true);
}

void ArrowOSWindow::SetImageName(const qelcore::utility::ImmutableString& imageName) {
    if (imageName == mImageName) return;
    mImageName = imageName;
    UpdateWindowRegion();
}

void ArrowOSWindow::UpdateWindowRegion() {
    if (!mOwner || !mOwner->IsCreated()) return;
    const Tuvex::Bitmap image = internal::LoadArrowImage(mImageName);
    if (!image.IsValid()) return;  // without a picture the shape stays as it was
    ++mRegionCuts;
    mOwner->SetWindowShape(image.SharePixels());
}

void ArrowOSWindow::UI_Show(bool show) {
    if (!mOwner) return;
    // Names the base class version on purpose: the owner's own Show calls UI_Show, so a virtual
    // call here would recurse without end.
    mOwner->Tuvex::OSWindow::Show(show);
}

bool ArrowOSWindow::UI_IsShown() const { return mOwner && mOwner->Tuvex::OSWindow::IsShown(); }

void ArrowOSWindow::UI_Hide(bool) { UI_Show(false); }

void ArrowOSWindow::UI_SetOpacity(float opacity) {
    if (mOwner) mOwner->SetWindowOpacity(opacity);
}

float ArrowOSWindow::UI_GetOpacity() const { return mOwner ? mOwner->GetWindowOpacity() : 0.0f; }

void ArrowOSWindow::UI_SetGlobalStructureRect(const Tuvex::Rect& rect) {
    if (mOwner) mOwner->Tuvex::OSWindow::SetBounds(rect);
}

Tuvex::Rect ArrowOSWindow::UI_GetGlobalStructureRect() const { return mOwner ? mOwner->GetBounds() : Tuvex::Rect{}; }

void ArrowOSWindow::UI_SizeChanged(const qelcore::geom::RectT<float>&) {
    // The owner is this node's window itself, so its bounds already follow.
    UpdateWindowRegion();
}

void ArrowOSWindow::UI_Close() {
    if (mOwner) mOwner->OnClose();
}

}  // namespace GE
