/*
 * Joins the title shape tool's back end to a hosted presets view and passes the panel's window
 * events on to that view. Initialize binds the back end, attaches the panel to its parent and
 * gives the same back end to the view; creating the window then makes the list. Initialize has to
 * come first, because the view fills its list from that back end while it is being created.
 */
#include "KitPanel/TitleShapeKitPanel.h"

#include "HostedPresetsView.h"
#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "Localize.h"
#include "PanelBinding.h"
#include "PresetLengths.h"
#include "RefCount.h"

namespace KitPanel {

using qelcore::classref::InterfaceRef;

namespace {
constexpr const char* kTitleShapeDisplayNameKey = "$$$/KitPanel/TitleShapeToolDisplayName=Graphics";
// QueryInterface goes by this id, while GetClassID reports kTitleShapeKitPanelClassID; the two are
// not interchangeable.
const qelcore::utility::Guid kTitleShapeSecondID("{DE70F3DA-23C5-4E38-9829-F014531FDB5C}");
}  // namespace

class TitleShapeKitPanel::PrivateImpl {
public:
    explicit PrivateImpl(Tuvex::WindowImpl& panel) : presets(panel) {}

    internal::PanelBinding<Dravo::TitleShapeToolBE> binding;
    // Last, so that it goes first: the view lets go of the back end before the panel does.
    internal::HostedPresetsView presets;
};

// Starts without a parent; Initialize attaches one.
TitleShapeKitPanel::TitleShapeKitPanel() : Tuvex::WindowImpl(nullptr), mImpl(std::make_unique<PrivateImpl>(*this)) {}

TitleShapeKitPanel::~TitleShapeKitPanel() = default;

std::uint32_t TitleShapeKitPanel::AddRef() { return internal::AddReference(mRefCount); }
// May delete this object, so nothing may use it after the last reference is given up.
std::uint32_t TitleShapeKitPanel::Release() { return internal::ReleaseReference(this, mRefCount); }

qelcore::classref::ResultCode TitleShapeKitPanel::QueryInterface(const qelcore::classref::InterfaceID& iid,
                                                                 void** out) {
    return QueryInterfaceOrOwn(kTitleShapeSecondID, iid, out);
}

InterfaceRef<qelcore::classref::Unknown> TitleShapeKitPanel::GetSelfRef() {
    return InterfaceRef<qelcore::classref::Unknown>(GetUnknown());
}

// A refused back end returns false before the parent, the callback or the view is touched, so a
// failed call leaves nothing to undo here.
bool TitleShapeKitPanel::Initialize(Tuvex::ViewBase* parent, InterfaceRef<Dravo::IToolBE> toolBE,
                                    qelcore::utility::ImmutableString name) {
    auto& d = *mImpl;
    if (!d.binding.Bind(*this, toolBE)) return false;
    internal::AttachToParent(*this, parent);
    d.binding.GetBackEnd().SetEffectPresetParsingCallback(&ParseEffectPresetBin);
    // The view keeps a reference of its own, apart from the one in the binding.
    d.presets.View().SetToolBE(toolBE);
    d.binding.Complete(std::move(name));
    return true;
}

bool TitleShapeKitPanel::IsInitialized() { return mImpl->binding.IsInitialized(); }

bool TitleShapeKitPanel::Uninitialize() {
    if (!mImpl->binding.Unbind()) return false;
    internal::DetachFromParent(*this);
    return true;
}

qelcore::utility::Guid TitleShapeKitPanel::GetToolBEClassID() { return Dravo::kTitleShapeToolBEClassID; }
qelcore::utility::Guid TitleShapeKitPanel::GetClassID() { return kTitleShapeKitPanelClassID; }
qelcore::utility::PlatformString TitleShapeKitPanel::GetDisplayName() {
    return internal::Localize(kTitleShapeDisplayNameKey);
}
std::int32_t TitleShapeKitPanel::GetPanelHeight() {
    return mImpl->presets.PanelHeight(internal::Lengths().shapePanelHeight);
}
void TitleShapeKitPanel::Refresh() { mImpl->presets.Refresh(); }
void TitleShapeKitPanel::SetCoachMarksState(std::uint32_t) {}

PresetsView& TitleShapeKitPanel::GetPresetsView() const { return mImpl->presets.View(); }
void TitleShapeKitPanel::ListenToMessage(const qelcore::messaging::Message&) {}

void TitleShapeKitPanel::FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) {
    // The panel's own window is finished first, since the presets view is created inside it.
    Tuvex::OSWindow::FinishCreateSelf(position, size);
    mImpl->presets.Create("TitleShapeToolPresetsView");
}

void TitleShapeKitPanel::SetSizeSelf(int, int) { mImpl->presets.Fit(); }

void TitleShapeKitPanel::DestroySelf() {
    // The hosted view goes before the window that holds it.
    mImpl->presets.Destroy();
    Tuvex::OSWindow::DestroySelf();
}

void TitleShapeKitPanel::PaintSelf(Tuvex::DC& dc) { internal::PaintPanelBackground(dc, GetClientRect()); }

}  // namespace KitPanel
