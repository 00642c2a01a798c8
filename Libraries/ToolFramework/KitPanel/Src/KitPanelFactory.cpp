/*
 * Creates one panel for each known tool back end and finds it again by the back end's ID.
 * Initialize translates IDs into panel classes through a map and adds the panels still missing to
 * a list; GetKitPanelRef goes through the same map and searches the list by class ID. The list is
 * a single static one shared by all factory objects, while each factory has its own map.
 * Uninitialize closes the panels' windows, unbinds the panels and empties both.
 */
#include "KitPanel/KitPanelFactory.h"

#include <string>
#include <typeinfo>

#include "KitPanel/KitPanelIDs.h"
#include "RefCount.h"
#include "Tuvex/SubView.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/debug/Demangle.h"

namespace KitPanel {

using qelcore::classref::InterfaceRef;
using qelcore::utility::Guid;

namespace {

using PanelList = std::vector<InterfaceRef<IKitPanel>>;

PanelList& SharedPanels() {
    static PanelList panels;
    return panels;
}

// An empty reference dereferenced, named by its interface.
class NullPanelException : public qelcore::classref::NullInterfaceException {
public:
    NullPanelException()
        : mText("A NULL interface pointer has been dereferenced: " +
                qelcore::debug::DemangleName(typeid(IKitPanel).name())) {}
    const char* what() const noexcept override { return mText.c_str(); }

private:
    // Kept as a member because what() returns a pointer into it, which must stay valid as long as
    // the exception.
    std::string mText;
};

// The list never takes empty references; one found there was put in by hand.
IKitPanel& Checked(const InterfaceRef<IKitPanel>& panel) {
    if (!panel) throw NullPanelException();
    return *panel;
}

}  // namespace

KitPanelFactory::KitPanelFactory()
    : mIDMap{{Dravo::kTextToolBEClassID, kTextKitPanelClassID},
             {Dravo::kTitleShapeToolBEClassID, kTitleShapeKitPanelClassID},
             {Dravo::kImageToolBEClassID, kImageKitPanelClassID},
             {Dravo::kBackgroundToolBEClassID, kBackgroundKitPanelClassID}} {}

KitPanelFactory::~KitPanelFactory() = default;

std::uint32_t KitPanelFactory::AddRef() { return internal::AddReference(mRefCount); }
std::uint32_t KitPanelFactory::Release() { return internal::ReleaseReference(this, mRefCount); }

qelcore::classref::ResultCode KitPanelFactory::QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) {
    if (!out) return qelcore::classref::kResult_NoInterface;
    if (iid == GetIID()) {
        *out = this;
        return qelcore::classref::kResult_OK;
    }
    *out = nullptr;
    return qelcore::classref::kResult_NoInterface;
}

InterfaceRef<qelcore::classref::Unknown> KitPanelFactory::GetSelfRef() {
    return InterfaceRef<qelcore::classref::Unknown>(GetUnknown());
}

// Calls made while already initialized return at once, without looking at their IDs. IDs outside
// the map are skipped.
void KitPanelFactory::Initialize(std::vector<Guid>& backEndClassIDs) {
    if (mInitialized) return;
    auto& panels = SharedPanels();
    for (const auto& backEnd : backEndClassIDs) {
        const auto mapped = mIDMap.find(backEnd);
        if (mapped == mIDMap.end()) continue;
        bool exists = false;
        // A panel may be there already, from another factory or from the same ID given twice; two
        // equal IDs make one panel.
        for (const auto& panel : panels) {
            if (Checked(panel).GetClassID() == mapped->second) {
                exists = true;
                break;
            }
        }
        if (exists) continue;
        // A class that is not registered, or an object that is no panel,
        // leaves that tool without a panel; the titler shows none for it.
        InterfaceRef<qelcore::classref::Unknown> object;
        // Only an unregistered class is passed over. Another exception leaves the loop with the
        // flag still false; the panels made so far stay in the list, and the check above skips
        // them on the next call.
        try {
            object = qelcore::classref::CreateClassInstanceRef(mapped->second);
        } catch (const qelcore::classref::InterfaceNotFoundException&) {
            continue;
        }
        InterfaceRef<IKitPanel> panel = qelcore::classref::QueryInterfaceRef<IKitPanel>(object.get());
        if (panel) panels.push_back(std::move(panel));
    }
    mInitialized = true;
}

// An empty reference means that the ID is not in the map or that no panel was made for it.
InterfaceRef<IKitPanel> KitPanelFactory::GetKitPanelRef(Guid backEndClassID) {
    const auto mapped = mIDMap.find(backEndClassID);
    if (mapped == mIDMap.end()) return {};
    for (const auto& panel : SharedPanels())
        if (Checked(panel).GetClassID() == mapped->second) return panel;
    return {};
}

// Gives out the shared list itself, so a caller's changes show in each later lookup. An empty
// reference added this way makes Checked throw.
std::vector<InterfaceRef<IKitPanel>>& KitPanelFactory::GetKitPanelVec() { return SharedPanels(); }

// Windows are destroyed first, while the panels are still bound to their back ends; then each
// panel is unbound, and only then are the references dropped.
void KitPanelFactory::Uninitialize() {
    if (!mInitialized) return;
    auto& panels = SharedPanels();
    for (const auto& panel : panels) {
        auto& kitPanel = Checked(panel);
        Tuvex::ViewBase* view = kitPanel.GetView();
        // A panel's view can be a window or a sub-view, and the casts find out which. A null view
        // fails both and is passed over.
        if (auto* window = dynamic_cast<Tuvex::WindowImpl*>(view)) {
            if (window->IsCreated()) window->Destroy();
        } else if (auto* subView = dynamic_cast<Tuvex::SubView*>(view)) {
            if (subView->IsCreated()) subView->Destroy();
        }
        if (kitPanel.IsInitialized()) kitPanel.Uninitialize();
    }
    // Released through a moved-out list: a panel's destructor may not see
    // the list half emptied.
    PanelList released;
    released.swap(panels);
    released.clear();
    mIDMap.clear();
    mInitialized = false;
}

}  // namespace KitPanel
