/*
 * Fills the panel with a hosted presets view, or paints a message when the back end has no
 * presets. Initialize binds the back end, hands it to the view and notes whether the preset list
 * is empty. FinishCreateSelf uses that note to decide whether the view gets a window, and
 * PaintSelf to decide whether the message is drawn, so Initialize has to come before the window is
 * created. Resizing, refreshing and the height are left to the hosted view.
 */
#include "KitPanel/ImageKitPanel.h"

#include "HostedPresetsView.h"
#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/ParseEffectPresetBin.h"
#include "Localize.h"
#include "PanelBinding.h"
#include "PresetLengths.h"
#include "RefCount.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"

namespace KitPanel {

using qelcore::classref::InterfaceRef;

namespace {
constexpr const char* kImageDisplayNameKey = "$$$/KitPanel/ImageToolDisplayName=Graphics";
constexpr const char* kNoPresetsKey =
    "$$$/KitsPanel/PresetsView/NoGraphicPresets=There are no Graphic presets to apply.";
// QueryInterface accepts this ID beside the one of IKitPanel; GetClassID reports
// kImageKitPanelClassID.
const qelcore::utility::Guid kImageSecondID("{4BFA7F76-0941-44AC-95D2-962A68680B76}");
}  // namespace

class ImageKitPanel::PrivateImpl {
public:
    explicit PrivateImpl(Tuvex::WindowImpl& panel) : presets(panel) {}

    internal::PanelBinding<Dravo::ImageToolBE> binding;
    // Read from the back end once, in Initialize; presets added afterwards do not change it.
    bool noPresets = false;
    // Last, so that it goes first: the view lets go of the back end before the panel does.
    internal::HostedPresetsView presets;
};

ImageKitPanel::ImageKitPanel() : Tuvex::WindowImpl(nullptr), mImpl(std::make_unique<PrivateImpl>(*this)) {}

ImageKitPanel::~ImageKitPanel() = default;

std::uint32_t ImageKitPanel::AddRef() { return internal::AddReference(mRefCount); }
std::uint32_t ImageKitPanel::Release() { return internal::ReleaseReference(this, mRefCount); }

qelcore::classref::ResultCode ImageKitPanel::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    return QueryInterfaceOrOwn(kImageSecondID, iid, out);
}

InterfaceRef<qelcore::classref::Unknown> ImageKitPanel::GetSelfRef() {
    return InterfaceRef<qelcore::classref::Unknown>(GetUnknown());
}

bool ImageKitPanel::Initialize(Tuvex::ViewBase* parent, InterfaceRef<Dravo::IToolBE> toolBE,
                               qelcore::utility::ImmutableString name) {
    auto& d = *mImpl;
    // Cleared before Bind, so a failed call does not leave the answer of an earlier back end.
    d.noPresets = false;
    if (!d.binding.Bind(*this, toolBE)) return false;
    internal::AttachToParent(*this, parent);
    auto& backEnd = d.binding.GetBackEnd();
    // Set before the view gets the back end and before the preset list is read, so both find the
    // callback in place.
    backEnd.SetEffectPresetParsingCallback(&ParseEffectPresetBin);
    d.presets.View().SetToolBE(toolBE);
    d.noPresets = backEnd.GetPresetList().empty();
    d.binding.Complete(std::move(name));
    return true;
}

bool ImageKitPanel::IsInitialized() { return mImpl->binding.IsInitialized(); }

bool ImageKitPanel::Uninitialize() {
    if (!mImpl->binding.Unbind()) return false;
    internal::DetachFromParent(*this);
    return true;
}

qelcore::utility::Guid ImageKitPanel::GetToolBEClassID() { return Dravo::kImageToolBEClassID; }
qelcore::utility::Guid ImageKitPanel::GetClassID() { return kImageKitPanelClassID; }
qelcore::utility::PlatformString ImageKitPanel::GetDisplayName() { return internal::Localize(kImageDisplayNameKey); }
// The view's own height counts only while its window exists; before creation, or with no presets,
// the fixed length is given.
std::int32_t ImageKitPanel::GetPanelHeight() {
    return mImpl->presets.PanelHeight(internal::Lengths().imagePanelHeight);
}
void ImageKitPanel::Refresh() { mImpl->presets.Refresh(); }
// No guided-edit step changes anything in this panel.
void ImageKitPanel::SetCoachMarksState(std::uint32_t) {}

PresetsView& ImageKitPanel::GetPresetsView() const { return mImpl->presets.View(); }
bool ImageKitPanel::HasNoPresets() const { return mImpl->noPresets; }

void ImageKitPanel::FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) {
    // The panel's own window is finished first, as the view's window is created inside it;
    // DestroySelf goes the other way round.
    Tuvex::OSWindow::FinishCreateSelf(position, size);
    if (!mImpl->noPresets) mImpl->presets.Create("ImageToolPresetsView");
}

void ImageKitPanel::SetSizeSelf(int, int) { mImpl->presets.Fit(); }

void ImageKitPanel::DestroySelf() {
    mImpl->presets.Destroy();
    Tuvex::OSWindow::DestroySelf();
}

void ImageKitPanel::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = GetClientRect();
    internal::PaintPanelBackground(dc, client);
    if (!mImpl->noPresets) return;
    internal::PaintPanelBackground(dc, client);
    const std::int32_t inset = internal::Lengths().messageInset;
    // The inset applies on both sides: a client width of 300 and an inset of 20 leave 260 for the
    // message.
    const Tuvex::Rect text{client.x + inset, client.y, client.width - 2 * inset, client.height};
    dc.DrawString(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.kasp.normal.medium")), text,
                  internal::Localize(kNoPresetsKey), Tuvex::Color(175, 175, 175), Tuvex::Align::kCenter,
                  Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone, false, Tuvex::Color(10, 10, 10), 1.0f,
                  1.0f, 90);
}

}  // namespace KitPanel
