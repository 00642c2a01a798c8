#include "KitPanel/TitleShapeKitPanel.h"

#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "KitPanel/PresetsView.h"
#include "Localize.h"
#include "PresetLengths.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"

namespace KitPanel {

using qelcore::classref::InterfaceRef;

namespace {
constexpr const char* kDisplayNameKey = "$$$/KitPanel/TitleShapeToolDisplayName=Graphics";
const qelcore::utility::Guid kSecondID("{DE70F3DA-23C5-4E38-9829-F014531FDB5C}");
}  // namespace

class TitleShapeKitPanel::PrivateImpl {
public:
    bool initialized = false;
    std::unique_ptr<PresetsView> presetsView;
    InterfaceRef<Dravo::TitleShapeToolBE> backEnd;
    qelcore::utility::ImmutableString name;
};

TitleShapeKitPanel::TitleShapeKitPanel() : Tuvex::WindowImpl(nullptr), mImpl(std::make_unique<PrivateImpl>()) {
    mImpl->presetsView = std::make_unique<PresetsView>(static_cast<Tuvex::WindowImpl*>(this), InterfaceRef<Dravo::IToolBE>());
}

TitleShapeKitPanel::~TitleShapeKitPanel() {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) mImpl->presetsView->Destroy();
    mImpl->presetsView.reset();
}

std::uint32_t TitleShapeKitPanel::AddRef() { return static_cast<std::uint32_t>(mRefCount.fetch_add(1) + 1); }

std::uint32_t TitleShapeKitPanel::Release() {
    const std::int32_t left = mRefCount.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return static_cast<std::uint32_t>(left);
}

qelcore::classref::ResultCode TitleShapeKitPanel::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (out && iid == kSecondID) {
        *out = static_cast<IKitPanel*>(this);
        return qelcore::classref::kResult_OK;
    }
    return KitPanel::QueryInterface(iid, out);
}

InterfaceRef<qelcore::classref::Unknown> TitleShapeKitPanel::GetSelfRef() {
    return InterfaceRef<qelcore::classref::Unknown>(GetUnknown());
}

bool TitleShapeKitPanel::Initialize(Tuvex::ViewBase* parent, InterfaceRef<Dravo::IToolBE> toolBE,
                                    qelcore::utility::ImmutableString name) {
    auto& d = *mImpl;
    if (d.initialized) {
        Uninitialize();
        return false;
    }
    if (!toolBE) return false;
    d.backEnd = InterfaceRef<Dravo::TitleShapeToolBE>(toolBE);
    if (!d.backEnd) return false;
    SetActiveParentView(parent);
    SetParent(parent ? parent->GetQELNode().Get() : nullptr);
    SetSuperCommander(parent);
    d.backEnd->SetEffectPresetParsingCallback(&ParseEffectPresetBin);
    d.presetsView->SetToolBE(toolBE);
    d.name = name;
    d.initialized = true;
    return true;
}

bool TitleShapeKitPanel::IsInitialized() { return mImpl->initialized; }

bool TitleShapeKitPanel::Uninitialize() {
    auto& d = *mImpl;
    if (!d.initialized) return false;
    if (!d.backEnd) {
        d.initialized = false;
        return false;
    }
    d.backEnd.Reset();
    d.name = qelcore::utility::ImmutableString();
    SetActiveParentView(nullptr);
    SetParent(nullptr);
    SetSuperCommander(nullptr);
    d.initialized = false;
    return true;
}

qelcore::utility::Guid TitleShapeKitPanel::GetToolBEClassID() { return Dravo::kTitleShapeToolBEClassID; }
qelcore::utility::Guid TitleShapeKitPanel::GetClassID() { return kTitleShapeKitPanelClassID; }
qelcore::utility::PlatformString TitleShapeKitPanel::GetDisplayName() { return internal::Localize(kDisplayNameKey); }

std::int32_t TitleShapeKitPanel::GetPanelHeight() {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) return mImpl->presetsView->GetPreferredHeight();
    return internal::Lengths().shapePanelHeight;
}

void TitleShapeKitPanel::Refresh() {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) mImpl->presetsView->RefreshSelection();
}

void TitleShapeKitPanel::SetCoachMarksState(std::uint32_t) {}

PresetsView& TitleShapeKitPanel::GetPresetsView() const { return *mImpl->presetsView; }
void TitleShapeKitPanel::ListenToMessage(const qelcore::messaging::Message&) {}

void TitleShapeKitPanel::FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) {
    Tuvex::OSWindow::FinishCreateSelf(position, size);
    auto& d = *mImpl;
    if (!d.presetsView) return;
    d.presetsView->Create("TitleShapeToolPresetsView", static_cast<Tuvex::OSWindow*>(this), GetClientRect(), true, true);
    d.presetsView->Show();
}

void TitleShapeKitPanel::SetSizeSelf(int, int) {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) mImpl->presetsView->SetBounds(GetClientRect());
}

void TitleShapeKitPanel::DestroySelf() {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) mImpl->presetsView->Destroy();
    Tuvex::OSWindow::DestroySelf();
}

void TitleShapeKitPanel::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(GetClientRect(), Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.kasp.white")), 255);
}

}  // namespace KitPanel
