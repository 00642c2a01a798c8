#include "KitPanel/ImageKitPanel.h"

#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "KitPanel/PresetsView.h"
#include "Localize.h"
#include "PresetLengths.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"

namespace KitPanel {

using qelcore::classref::InterfaceRef;

namespace {
constexpr const char* kDisplayNameKey = "$$$/KitPanel/ImageToolDisplayName=Graphics";
constexpr const char* kNoPresetsKey = "$$$/KitsPanel/PresetsView/NoGraphicPresets=There are no Graphic presets to apply.";
const qelcore::utility::Guid kSecondID("{4BFA7F76-0941-44AC-95D2-962A68680B76}");
}  // namespace

class ImageKitPanel::PrivateImpl {
public:
    bool initialized = false;
    std::unique_ptr<PresetsView> presetsView;
    InterfaceRef<Dravo::ImageToolBE> backEnd;
    qelcore::utility::ImmutableString name;
    bool noPresets = false;
};

ImageKitPanel::ImageKitPanel() : Tuvex::WindowImpl(nullptr), mImpl(std::make_unique<PrivateImpl>()) {
    mImpl->presetsView = std::make_unique<PresetsView>(static_cast<Tuvex::WindowImpl*>(this), InterfaceRef<Dravo::IToolBE>());
}

ImageKitPanel::~ImageKitPanel() {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) mImpl->presetsView->Destroy();
    mImpl->presetsView.reset();
}

std::uint32_t ImageKitPanel::AddRef() { return static_cast<std::uint32_t>(mRefCount.fetch_add(1) + 1); }

std::uint32_t ImageKitPanel::Release() {
    const std::int32_t left = mRefCount.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return static_cast<std::uint32_t>(left);
}

qelcore::classref::ResultCode ImageKitPanel::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (out && iid == kSecondID) {
        *out = static_cast<IKitPanel*>(this);
        return qelcore::classref::kResult_OK;
    }
    return KitPanel::QueryInterface(iid, out);
}

InterfaceRef<qelcore::classref::Unknown> ImageKitPanel::GetSelfRef() {
    return InterfaceRef<qelcore::classref::Unknown>(GetUnknown());
}

bool ImageKitPanel::Initialize(Tuvex::ViewBase* parent, InterfaceRef<Dravo::IToolBE> toolBE,
                               qelcore::utility::ImmutableString name) {
    auto& d = *mImpl;
    d.noPresets = false;
    if (d.initialized) {
        Uninitialize();
        return false;
    }
    if (!toolBE) return false;
    d.backEnd = InterfaceRef<Dravo::ImageToolBE>(toolBE);
    if (!d.backEnd) return false;
    SetActiveParentView(parent);
    SetParent(parent ? parent->GetQELNode().Get() : nullptr);
    SetSuperCommander(parent);
    d.backEnd->SetEffectPresetParsingCallback(&ParseEffectPresetBin);
    d.presetsView->SetToolBE(toolBE);
    d.name = name;
    if (d.backEnd->GetPresetList().empty()) d.noPresets = true;
    d.initialized = true;
    return true;
}

bool ImageKitPanel::IsInitialized() { return mImpl->initialized; }

bool ImageKitPanel::Uninitialize() {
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

qelcore::utility::Guid ImageKitPanel::GetToolBEClassID() { return Dravo::kImageToolBEClassID; }
qelcore::utility::Guid ImageKitPanel::GetClassID() { return kImageKitPanelClassID; }
qelcore::utility::PlatformString ImageKitPanel::GetDisplayName() { return internal::Localize(kDisplayNameKey); }

std::int32_t ImageKitPanel::GetPanelHeight() {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) return mImpl->presetsView->GetPreferredHeight();
    return internal::Lengths().imagePanelHeight;
}

void ImageKitPanel::Refresh() {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) mImpl->presetsView->RefreshSelection();
}

void ImageKitPanel::SetCoachMarksState(std::uint32_t) {}

PresetsView& ImageKitPanel::GetPresetsView() const { return *mImpl->presetsView; }
bool ImageKitPanel::HasNoPresets() const { return mImpl->noPresets; }

void ImageKitPanel::FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) {
    Tuvex::OSWindow::FinishCreateSelf(position, size);
    auto& d = *mImpl;
    if (!d.presetsView || d.noPresets) return;
    d.presetsView->Create("ImageToolPresetsView", static_cast<Tuvex::OSWindow*>(this), GetClientRect(), true, true);
    d.presetsView->Show();
}

void ImageKitPanel::SetSizeSelf(int, int) {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) mImpl->presetsView->SetBounds(GetClientRect());
}

void ImageKitPanel::DestroySelf() {
    if (mImpl->presetsView && mImpl->presetsView->IsCreated()) mImpl->presetsView->Destroy();
    Tuvex::OSWindow::DestroySelf();
}

void ImageKitPanel::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = GetClientRect();
    const Tuvex::Color white = Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.kasp.white"));
    dc.FillRect(client, white, 255);
    if (!mImpl->noPresets) return;
    dc.FillRect(client, white, 255);
    const std::int32_t inset = internal::Lengths().messageInset;
    const Tuvex::Rect text{client.x + inset, client.y, client.width - 2 * inset, client.height};
    dc.DrawString(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.normal.medium")), text,
                  internal::Localize(kNoPresetsKey), Tuvex::Color(175, 175, 175), Tuvex::Align::kCenter,
                  Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, false, Tuvex::Color(10, 10, 10), 1.0f, 1.0f,
                  90);
}

}  // namespace KitPanel
