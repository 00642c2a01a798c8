/*
 * Runs a tree of containers in which a node either divides its area among child containers or
 * holds at most one view. The constructor copies a ViewContainerInfo record and builds the
 * subtree; FinishCreateSelf later creates the child windows, SetSizeSelf refits them after a size
 * change, and DestroySelf takes them down. The children's stored mContainerRect values are the
 * input of each layout: FittedLengths reads the lengths from them, so UpdateContainerSize changes
 * a split by editing those rects and then running SetSizeSelf. UpdateViewContainerInfo carries the
 * live geometry back into the records.
 */
#include "Workspace/ViewContainer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ContainerLayout.h"
#include "Tuvex/Scale.h"
#include "Tuvex/SubView.h"
#include "ViewContainerImpl.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceMetrics.h"
#include "Workspace/WorkspaceModule.h"
#include "qelcore/debug/Debug.h"
#include "qelui/ui/Node.h"

namespace WSP {

namespace {

using IntRect = qelcore::geom::RectT<int>;

int DeviceScale() { return std::max(1, static_cast<int>(Tuvex::GetScaleFactor())); }

// Reporting alone decides nothing; the caller chooses what follows. The constructor throws on a
// null record, skips a null child, and ReplaceViewFrame simply goes on.
void Report(const char* condition, const char* function) {
    qelcore::debug::ReportInputContractViolation(condition, __FILE__, function);
}

// Places a view's window in a container: moved there when it already exists,
// created there otherwise.
void PlaceViewWindow(Tuvex::ViewBase* window, ViewContainer& container, const IntRect& rect) {
    if (!window) return;
    if (window->IsCreated()) {
        // A window whose node sits under another parent is moved under this container first,
        // because the rect set next is in this container's coordinates.
        auto node = window->GetQELNode();
        if (node && node->UI_GetParentContainer() != container.GetQELNode().Get())
            container.GetQELNode()->ChildPushBack(qelui::RefPtr<qelui::ui::UI_Node>(node.Get()));
        window->SetPositionAndSize(rect);
    } else if (auto* sub = dynamic_cast<Tuvex::SubView*>(window)) {
        // SubView and OSWindow are the two kinds created here; an uncreated window of another type
        // is left as it is.
        sub->Create(&container, rect);
    } else if (auto* os = dynamic_cast<Tuvex::OSWindow*>(window)) {
        os->Create("WSPView", &container, rect);
    }
}

// The children's lengths for a split container of the given client size, as
// a relayout gives them; nothing when they are left as they are.
std::optional<std::vector<int>> FittedLengths(const std::vector<std::shared_ptr<ViewContainer>>& containers,
                                              bool vertical, int thickness, int width, int height) {
    std::vector<detail::LayoutChild> children;
    children.reserve(containers.size());
    for (const auto& c : containers) {
        // Only the extent along the split axis goes in: width for a vertical split, height for a
        // horizontal one. Children keep their order, so callers can use one index for both the
        // result and mContainerVector.
        const IntRect r = c->GetContainerRect();
        children.push_back({vertical ? r.width : r.height, c->GetIsFixedSize(), c->GetMinResizableLength()});
    }
    return detail::LayOutLengths(children, vertical ? width : height, thickness);
}

}  // namespace

// Turns one record into one container and recurses through make_shared for the children, so the
// subtree is complete when the outermost call returns. Child windows wait for FinishCreateSelf. A
// null record throws, while a null child or an incomplete split is reported and passed over.
ViewContainer::ViewContainer(Tuvex::ViewBase* parent, const ViewContainerInfo::Ref& info)
    : Tuvex::WindowImpl(parent), mImpl(std::make_unique<PrivateImpl>()) {
    if (!info) {
        Report("inContainerInfo != NULL", __func__);
        throw qelcore::classref::NullInterfaceException();
    }
    SetWindowMouseTraitsOptions(1);
    mImpl->mContainerRect = info->GetContainerRect();
    mImpl->mIsUndocked = info->GetIsContainerUndocked();
    mImpl->mIsFixedSize = info->GetIsFixedSize();
    mImpl->mMinResizableLength = info->GetMinResizableLength();
    auto* resources = GetResourceCollection();
    mImpl->mBackground = Tuvex::Bitmap::LoadBitmapW(resources, "splitterBackground.png");
    mImpl->mGripperVertical = Tuvex::Bitmap::LoadBitmapW(resources, "splittergripperVertical.png");
    mImpl->mGripperHorizontal = Tuvex::Bitmap::LoadBitmapW(resources, "splittergripperHorizontal.png");

    if (info->HasSplitter()) {
        auto splitter = info->GetSplitterInfo();
        const auto children = info->GetContainerInfoVec();
        // A split record without its splitter or children passed no layout
        // check: it stays an empty container rather than failing the workspace.
        if (!splitter || children.empty()) {
            Report("splitterInfo && containerInfoVec.size() > 0", __func__);
            return;
        }
        mImpl->mSplitterType = splitter->GetSplitterType();
        mImpl->mIsSplitterFixed = splitter->GetIsSplitterFixed();
        const auto& metrics = GetWorkspaceMetrics();
        // A fixed splitter takes no room, so neighbouring children touch and the layout adds no
        // gap between them.
        mImpl->mSplitterThickness = mImpl->mIsSplitterFixed ? 0 : metrics.splitterThickness;
        mImpl->mContainerVector.reserve(children.size());
        for (const auto& child : children) {
            if (!child) {
                Report("inContainerInfo != NULL", __func__);
                // The skipped child leaves mContainerVector shorter than the record's list, one
                // way in which the two counts compared in UpdateViewContainerInfo can differ.
                continue;
            }
            mImpl->mContainerVector.push_back(std::make_shared<ViewContainer>(this, child));
        }
        return;
    }
    if (auto viewInfo = info->GetViewInfo()) {
        auto factory = ViewFactory::Instance();
        if (!factory) throw qelcore::classref::NullInterfaceException();
        // When the factory has no view for the type, the container stays empty, which is why
        // mViewFrame is tested before use in the other methods.
        if (auto view = factory->GetView(viewInfo->GetViewType())) {
            view->Init(this);
            mImpl->mViewFrame = view;
        }
    }
}

ViewContainer::~ViewContainer() {
    // Destroyed here, while DestroySelf can still take the children and the view down.
    if (IsCreated()) Destroy();
    // Reached with a view when the container never had its window; DestroySelf clears mViewFrame,
    // so after a Destroy there is nothing left to detach.
    if (mImpl->mViewFrame) mImpl->mViewFrame->Init(nullptr);
}

// The id is kept in each container of the subtree, with or without a view, and handed to the views
// found on the way down.
void ViewContainer::SetContainerWSPID(qelcore::utility::PlatformString workspaceID) {
    mImpl->mCurrentWSPID = std::move(workspaceID);
    if (mImpl->mViewFrame) mImpl->mViewFrame->SetWorkspaceID(mImpl->mCurrentWSPID);
    for (const auto& child : mImpl->mContainerVector) child->SetContainerWSPID(mImpl->mCurrentWSPID);
}

// Searches depth first, testing this container before its children. Views are compared through
// GetUnknown, since two interface pointers to one object need not be equal. A null `view` asks for
// the first container that holds no view. The result is a plain pointer into the tree and owns
// nothing.
ViewContainer* ViewContainer::FindViewContainer(const IWSPViewRef& view) {
    if (view && mImpl->mViewFrame && view->GetUnknown() == mImpl->mViewFrame->GetUnknown()) return this;
    if (!view && !mImpl->mViewFrame) return this;
    for (const auto& child : mImpl->mContainerVector)
        if (ViewContainer* found = child->FindViewContainer(view)) return found;
    return nullptr;
}

// Swaps the view and returns the old one, so the caller decides how long it lives; its window is
// hidden and unhooked but not destroyed. A missing old view is reported and the new one still goes
// in. A null `newView` leaves the container empty.
IWSPViewRef ViewContainer::ReplaceViewFrame(const IWSPViewRef& newView) {
    IWSPViewRef oldView = mImpl->mViewFrame;
    if (!oldView) Report("mImpl->mViewFrame != NULL", __func__);
    if (oldView) {
        if (Tuvex::ViewBase* window = oldView->GetView()) {
            window->Show(false);
            auto node = window->GetQELNode();
            // The node is removed only if it is still under this container; the window may have
            // been placed elsewhere in the meantime.
            if (node && node->UI_GetParentContainer() == GetQELNode().Get()) GetQELNode()->ChildRequestRemove(node.Get());
        }
        oldView->Init(nullptr);
    }
    if (newView) newView->Init(this);
    mImpl->mViewFrame = newView;
    // Without a window of its own the container only stores the view; FinishCreateSelf places it
    // later.
    if (newView && IsCreated()) {
        if (Tuvex::ViewBase* window = newView->GetView()) {
            PlaceViewWindow(window, *this, ClientRect(false));
            SetTarget(window);
            window->Show(true);
        }
    }
    return oldView;
}

// Gives `child` the size it wants by taking the difference from one neighbour, so the space the
// two share stays the same. Only width and height of `wanted` are used, its position is ignored. A
// change across the split axis concerns all siblings and is passed on to the parent container.
void ViewContainer::UpdateContainerSize(const IntRect& wanted, Tuvex::ViewBase* child) {
    // The nearest ancestor with two or more children decides.
    ViewContainer* self = this;
    Tuvex::ViewBase* onPath = child;
    while (self->mImpl->mContainerVector.size() < 2) {
        auto* parent = dynamic_cast<ViewContainer*>(self->GetParentView());
        if (!parent) return;
        // `onPath` trails one level behind `self`, so at the end of the climb it is the direct
        // child of the deciding container that leads to the caller.
        onPath = self;
        self = parent;
    }
    auto& impl = *self->mImpl;
    auto& children = impl.mContainerVector;
    const auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == onPath; });
    if (it == children.end()) return;
    ViewContainer& target = **it;
    IntRect& t = target.mImpl->mContainerRect;
    if (t.width == wanted.width && t.height == wanted.height) return;
    const bool first = it == children.begin();
    // The first child trades with the one after it, any other child with the one before it.
    ViewContainer& neighbour = first ? **(it + 1 == children.end() ? it : it + 1) : **(it - 1);
    if (&neighbour == &target) return;
    IntRect& n = neighbour.mImpl->mContainerRect;
    IntRect cr = self->ClientRect(false);
    const bool vertical = impl.IsVertical();

    bool changed = false;
    const int tLen = vertical ? t.width : t.height;
    const int wLen = vertical ? wanted.width : wanted.height;
    if (tLen != wLen) {
        // Positive when the target shrinks. A first child going from 300 to 200 gives d = 100: a
        // neighbour at 304 with length 500 moves to 204 with length 600 and still ends at 804. If
        // the target is not first, its own start moves by d instead and its end stays.
        const int d = tLen - wLen;
        int& nLen = vertical ? n.width : n.height;
        int& tPos = vertical ? t.x : t.y;
        int& nPos = vertical ? n.x : n.y;
        nLen += d;
        (vertical ? t.width : t.height) = wLen;
        if (first) nPos -= d;
        else tPos += d;
        changed = true;
    }
    const int tBreadth = vertical ? t.height : t.width;
    const int wBreadth = vertical ? wanted.height : wanted.width;
    const bool breadthChanged = tBreadth != wBreadth;
    if (breadthChanged) {
        // Children of one split share their breadth, so each gets the new one, and `cr` becomes
        // the size this container will ask of its parent.
        for (const auto& c : children) (vertical ? c->mImpl->mContainerRect.height : c->mImpl->mContainerRect.width) = wBreadth;
        (vertical ? cr.height : cr.width) = wBreadth;
    } else if (!changed) {
        return;
    }
    const IntRect client = self->ClientRect(false);
    // The container's own size has not changed yet; this relayout turns the edited rects into
    // window positions.
    self->SetSizeSelf(client.width, client.height);
    // The parent applies the same steps one level up, where this container is the target. Without
    // a parent container the request ends here.
    if (breadthChanged)
        if (auto* parent = dynamic_cast<ViewContainer*>(self->GetParentWindow())) parent->UpdateContainerSize(cr, self);
}

// Walks the record tree and the container tree side by side, writing only the rects; the other
// record fields stay as they were. Containers without a window have no live geometry and leave
// their record untouched.
void ViewContainer::UpdateViewContainerInfo(const ViewContainerInfo::Ref& info) {
    if (!info || !IsCreated()) return;
    info->SetContainerRect(ClientRect(true));
    if (mImpl->mContainerVector.empty()) return;
    const auto records = info->GetContainerInfoVec();
    if (records.size() != mImpl->mContainerVector.size())
        Report("containerInfoVec.size() == mImpl->mContainerVector.size()", __func__);
    // Pairs are matched by index, so with unequal counts the surplus on either side is left alone.
    const std::size_t count = std::min(records.size(), mImpl->mContainerVector.size());
    for (std::size_t k = 0; k < count; ++k) mImpl->mContainerVector[k]->UpdateViewContainerInfo(records[k]);
}

qelcore::geom::RectT<int> ViewContainer::GetContainerRect() const { return mImpl->mContainerRect; }
void ViewContainer::SetContainerRect(const qelcore::geom::RectT<int>& rect) { mImpl->mContainerRect = rect; }
bool ViewContainer::GetIsContainerUndocked() const { return mImpl->mIsUndocked; }
void ViewContainer::SetIsContainerUndocked(bool undocked) { mImpl->mIsUndocked = undocked; }
bool ViewContainer::GetIsFixedSize() const { return mImpl->mIsFixedSize; }
void ViewContainer::SetIsFixedSize(bool fixed) { mImpl->mIsFixedSize = fixed; }
std::uint32_t ViewContainer::GetMinResizableLength() const { return mImpl->mMinResizableLength; }
void ViewContainer::SetMinResizableLength(std::uint32_t length) { mImpl->mMinResizableLength = length; }

Tuvex::ViewBase::RefreshState_t ViewContainer::RefreshState() const { return mImpl->mRefreshState; }

// Returns the state in force afterwards, which tells the caller whether the request was taken.
Tuvex::ViewBase::RefreshState_t ViewContainer::SetRefreshState(RefreshState_t state) {
    const RefreshState_t current = mImpl->mRefreshState;
    // States 3 and 4 resist change: 3 gives way to anything but 2, and 4 only to 1. After
    // SetRefreshState(3), a request for 2 leaves 3 in place while a request for 1 is accepted.
    const bool take = (current != 3 && current != 4) || (current == 3 && state != 2) || (current == 4 && state == 1);
    if (take) mImpl->mRefreshState = state;
    return mImpl->mRefreshState;
}

void ViewContainer::EnableMouseEventsIfNonActive(bool enable) {
    // Leaves stop here without reaching the base class, so the setting affects split containers
    // only.
    if (mImpl->mContainerVector.empty()) return;
    Tuvex::WindowImpl::EnableMouseEventsIfNonActive(enable);
    for (const auto& child : mImpl->mContainerVector) child->EnableMouseEventsIfNonActive(enable);
}

// Made when the container is painted, at its size then: relayouts of a large
// tree allocate no pixels for containers that are not shown.
Tuvex::DC* ViewContainer::GetOffscreenSelf() {
    const Tuvex::Extent size = ClientRect(false).Extent();
    const float scale = static_cast<float>(DeviceScale());
    auto& dc = mImpl->mOffscreenDC;
    // A buffer is reused while both size and scale match. The container keeps ownership, so the
    // returned pointer is good only until the buffer is replaced here or dropped by a resize.
    if (!dc || dc->GetSize() != size || dc->GetScale() != scale)
        dc = std::make_unique<Tuvex::DC>(size.width, size.height, scale);
    return dc.get();
}

void ViewContainer::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    EnableDoubleBuffering(true, true);
    SetRefreshState(3);
    mImpl->mOffscreenDC.reset();
    mImpl->mContainerRect = ClientRect(true);
    if (!mImpl->mContainerVector.empty()) {
        // The stored lengths are those of the size the layout was saved at:
        // fitted to this size the way every later relayout fits them, so the
        // first layout is the one a resize to the same size gives.
        const auto fitted = FittedLengths(mImpl->mContainerVector, mImpl->IsVertical(), mImpl->mSplitterThickness,
                                          size.width, size.height);
        int p = 0;
        for (std::size_t i = 0; i < mImpl->mContainerVector.size(); ++i) {
            const auto& child = mImpl->mContainerVector[i];
            // When no fitted lengths come back, the stored ones are used, with negative values
            // raised to 0.
            const int len = fitted ? (*fitted)[i] : std::max(0, mImpl->Len(child->mImpl->mContainerRect));
            const IntRect r = mImpl->IsVertical() ? IntRect(p, 0, len, size.height) : IntRect(0, p, size.width, len);
            child->Create("ViewContainer", this, r);
            child->Show(true);
            // Summed in 64 bits and capped, so huge stored lengths cannot overflow the position.
            // With a thickness of 4, a first child of length 298 puts the second at 302.
            p = static_cast<int>(std::min<std::int64_t>(std::int64_t(p) + len + mImpl->mSplitterThickness, INT32_MAX));
        }
        return;
    }
    if (mImpl->mViewFrame) {
        if (Tuvex::ViewBase* window = mImpl->mViewFrame->GetView()) {
            PlaceViewWindow(window, *this, IntRect(0, 0, size.width, size.height));
            window->Show(true);
        }
    }
}

// Drops the paint buffer, which no longer fits, and lays out again from the children's current
// rects. A leaf gives its view the whole area. If FittedLengths returns nothing, children keep
// their rects and windows.
void ViewContainer::SetSizeSelf(int width, int height) {
    mImpl->mOffscreenDC.reset();
    SetRefreshState(3);
    auto& impl = *mImpl;
    if (impl.mContainerVector.empty()) {
        if (impl.mViewFrame)
            if (Tuvex::ViewBase* window = impl.mViewFrame->GetView(); window && window->IsCreated())
                window->SetPositionAndSize(IntRect(0, 0, width, height));
    } else {
        if (auto lengths =
                FittedLengths(impl.mContainerVector, impl.IsVertical(), impl.mSplitterThickness, width, height)) {
            std::int64_t p = 0;
            for (std::size_t i = 0; i < lengths->size(); ++i) {
                const int pos = static_cast<int>(std::min<std::int64_t>(p, INT32_MAX));
                const int len = (*lengths)[i];
                const IntRect r = impl.IsVertical() ? IntRect(pos, 0, len, height) : IntRect(0, pos, width, len);
                ViewContainer& child = *impl.mContainerVector[i];
                // Stored for children without a window too, so their later creation starts from
                // the current layout.
                child.mImpl->mContainerRect = r;
                if (child.IsCreated()) child.SetPositionAndSize(r);
                p += len + impl.mSplitterThickness;
            }
        }
    }
    // A container without a window keeps the rect it was given.
    if (IsCreated()) mImpl->mContainerRect = ClientRect(true);
}

// Destroys windows, not containers: the children stay in mContainerVector. The view's window must
// go before the reference is dropped, since the view is the way to reach it.
void ViewContainer::DestroySelf() {
    for (const auto& child : mImpl->mContainerVector)
        if (child->IsCreated()) child->Destroy();
    if (mImpl->mViewFrame) {
        if (Tuvex::ViewBase* window = mImpl->mViewFrame->GetView()) window->Destroy();
        mImpl->mViewFrame = IWSPViewRef();
    }
}

}  // namespace WSP
