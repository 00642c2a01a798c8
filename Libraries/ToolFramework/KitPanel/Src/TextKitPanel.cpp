/*
 * Hosts the title properties panel for the text tool and keeps it, the back end and the rest of
 * the program in step. Initialize binds the back end; creating the window then builds the inner
 * panel from the back end's animation and style lists and joins two stations. Text, style and
 * colour messages refresh or save the title and are passed on as a change of tool, while height
 * messages change the height given to the host. Binding has to come before window creation, which
 * asks the binding for its back end.
 */
#include "KitPanel/TextKitPanel.h"

#include <algorithm>
#include <iterator>

#include "Captionsmith/Captionsmith.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/RichTitleTemplates.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolBEMessages.h"
#include "KitPanel/KitPanelIDs.h"
#include "KitPanel/KitPanelMessages.h"
#include "Localize.h"
#include "PanelBinding.h"
#include "PanelMetrics.h"
#include "Quillpane/QuillpaneMessages.h"
#include "RefCount.h"
#include "Tesk/TitlePropertiesPanel.h"
#include "Tesk/TitlerMessages.h"

namespace Steps = GE::Steps;

namespace KitPanel {

using qelcore::classref::InterfaceRef;
using qelcore::utility::PlatformString;

namespace {

constexpr const char* kTextDisplayNameKey = "$$$/KitPanel/TextToolDisplayName=Text";
constexpr const char* kPanelTitleKey = "$$$/KitPanel/TextKitPanelTitle=Text Tool";
constexpr const char* kColorSaveLabelKey = "$$$/Handlers/MonitorHandler/ColorToolTip=Color Properties";

// The guided-edit steps the properties panel shows.
constexpr std::uint32_t kPropertiesPanelSteps[] = {
    Steps::MTFreezeFrame::kDragDropTitle, Steps::MTFreezeFrame::kCustomizeText, Steps::SocialPostable::kDragDropTitle,
    Steps::SocialPostable::kCustomizeText};

bool IsPropertiesPanelStep(std::uint32_t step) {
    return std::find(std::begin(kPropertiesPanelSteps), std::end(kPropertiesPanelSteps), step) !=
           std::end(kPropertiesPanelSteps);
}

}  // namespace

class TextKitPanel::PrivateImpl {
public:
    internal::PanelBinding<Dravo::TextToolBE> binding;
    std::shared_ptr<Tesk::TitlePropertiesPanel> propertiesPanel;
    // Reported until the titler sends a height of its own.
    std::int32_t panelHeight = internal::Metrics().panelHeight;

    Dravo::TextToolBE& BackEnd() const { return binding.GetBackEnd(); }
};

TextKitPanel::TextKitPanel() : mImpl(std::make_unique<PrivateImpl>()) {}

// The window has to be destroyed in this body: mImpl is still alive here, and once the body ends
// this class's DestroySelf can no longer be reached.
TextKitPanel::~TextKitPanel() {
    LeaveAllStations();
    if (IsCreated()) Destroy();
}

std::uint32_t TextKitPanel::AddRef() { return internal::AddReference(mRefCount); }
// May delete this object, so a caller must not touch it after giving up its last reference.
std::uint32_t TextKitPanel::Release() { return internal::ReleaseReference(this, mRefCount); }

qelcore::classref::ResultCode TextKitPanel::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    return QueryInterfaceOrOwn(kTextKitPanelClassID, iid, out);
}

InterfaceRef<qelcore::classref::Unknown> TextKitPanel::GetSelfRef() {
    return InterfaceRef<qelcore::classref::Unknown>(GetUnknown());
}

// A refused back end returns false before the parent or the name is touched. The name becomes the
// station on which size changes are announced.
bool TextKitPanel::Initialize(Tuvex::ViewBase* parent, InterfaceRef<Dravo::IToolBE> toolBE,
                              qelcore::utility::ImmutableString name) {
    auto& binding = mImpl->binding;
    if (!binding.Bind(*this, toolBE)) return false;
    // The text panel's window joins the parent's commands only.
    SetSuperCommander(parent);
    binding.Complete(std::move(name));
    return true;
}

bool TextKitPanel::IsInitialized() { return mImpl->binding.IsInitialized(); }

// Returns false, with the command link left as it was, when the binding has nothing to undo or
// refuses.
bool TextKitPanel::Uninitialize() {
    if (!mImpl->binding.Unbind()) return false;
    SetSuperCommander(nullptr);
    return true;
}

qelcore::utility::Guid TextKitPanel::GetToolBEClassID() { return Dravo::kTextToolBEClassID; }
qelcore::utility::Guid TextKitPanel::GetClassID() { return kTextKitPanelClassID; }
PlatformString TextKitPanel::GetDisplayName() { return internal::Localize(kTextDisplayNameKey); }
std::int32_t TextKitPanel::GetPanelHeight() { return mImpl->panelHeight; }
Tesk::TitlePropertiesPanel* TextKitPanel::GetPropertiesPanel() const { return mImpl->propertiesPanel.get(); }

// The given position and size are not used: the inner panel fills the client rectangle. The
// stations are joined last, so a message finds the panel in place, and the exception for missing
// common info leaves no listener behind.
void TextKitPanel::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    auto& d = *mImpl;
    auto& backEnd = d.BackEnd();
    std::vector<PlatformString> animations;
    std::vector<PlatformString> styles;
    backEnd.GetSupportedAnimationsList(animations);
    backEnd.GetSupportedStylesList(styles);
    auto* common = Dravo::ToolBECommonInfo::Instance();
    if (!common) throw qelcore::classref::NullInterfaceException();
    d.propertiesPanel = std::make_shared<Tesk::TitlePropertiesPanel>(this, internal::Localize(kPanelTitleKey),
                                                                     Tesk::kTitlePanelMode_Text, true, animations, true,
                                                                     styles, common->GetUndoStack());
    d.propertiesPanel->Create("Title Properties", static_cast<Tuvex::OSWindow*>(this), ClientRect(), true, true);
    qelcore::messaging::AddListener(Dravo::kStation_TitleActivation, this);
    qelcore::messaging::AddListener(Dravo::kStation_TitlerRightPanel, this);
}

// May be called before the inner panel exists, in which case there is nothing to resize.
void TextKitPanel::SetSizeSelf(int width, int height) {
    auto& panel = mImpl->propertiesPanel;
    if (panel && panel->IsCreated()) panel->SetBounds(Tuvex::Rect(0, 0, width, height));
}

// Undoes FinishCreateSelf in reverse, leaving the stations first so that no message arrives while
// the panel is going away.
void TextKitPanel::DestroySelf() {
    qelcore::messaging::RemoveListener(Dravo::kStation_TitlerRightPanel, this);
    qelcore::messaging::RemoveListener(Dravo::kStation_TitleActivation, this);
    if (auto& panel = mImpl->propertiesPanel) {
        if (panel->IsCreated()) panel->Destroy();
        panel.reset();
    }
}

// The message carries the tool's id, so that listeners can tell which tool changed.
void TextKitPanel::AnnounceToolBEChanged() {
    qelcore::messaging::BroadcastMessage(Dravo::kStation_ToolBE,
                                         Dravo::ToolBEChangedMessage(mImpl->BackEnd().GetToolBEGuid()));
}

void TextKitPanel::ListenToMessage(const qelcore::messaging::Message& message) {
    auto& d = *mImpl;
    if (message.Is<Dravo::TitlerTextAndStylePropertyChangedMessage>() ||
        message.Is<Dravo::TitlerStyleClickedMessage>()) {
        // The cache is renewed before the announcement, so a listener that reads the back end in
        // response gets the new values.
        d.BackEnd().RefreshCachedStructures();
        AnnounceToolBEChanged();
    } else if (message.Is<Quillpane::ColorPropertiesChangingMessage>()) {
        d.BackEnd();  // the back end is required before anything is saved
        Captionsmith::SaveTitleIfActive(internal::Localize(kColorSaveLabelKey), true, true, {});
        AnnounceToolBEChanged();
    } else if (const auto* height = message.As<Tesk::TitlerRightPanelHeightChanged>()) {
        // The titler lays the panel out at this height: a negative one is none.
        d.panelHeight = std::max<std::int32_t>(0, height->GetHeight());
        // Sent after the height is stored: the message is built without one, so a listener has to
        // ask GetPanelHeight.
        qelcore::messaging::BroadcastMessage(d.binding.GetName(), KitPanelSizeChangedMessage());
    }
}

// The monitor is told of the change even when there is no inner panel to update.
void TextKitPanel::Refresh() {
    auto& panel = mImpl->propertiesPanel;
    if (panel && panel->IsCreated()) panel->UpdateText();
    qelcore::messaging::BroadcastMessage(Captionsmith::kStation_TCMonitor,
                                         Captionsmith::TitlerPropertyChangedMessage());
}

void TextKitPanel::SetCoachMarksState(std::uint32_t stepID) {
    // Steps outside the list above never reach the inner panel.
    if (!IsPropertiesPanelStep(stepID)) return;
    if (auto& panel = mImpl->propertiesPanel) panel->SetCoachMarksState(stepID);
}

}  // namespace KitPanel
