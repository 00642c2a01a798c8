#pragma once
// The side-panel contract of the titler's tools. The titler creates a panel
// through the factory, initialises it (parent view, tool back end, name),
// then creates, places and destroys its window, and passes it guided-edit
// steps. Initialise a panel before creating its window: panels read their
// back end while the window is being created.
#include <cstdint>

#include "Dravo/ToolBE.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class ViewBase;
}

namespace KitPanel {

class IKitPanel : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();

    ~IKitPanel() override = default;

    // False when the panel was initialised already (it is uninitialised
    // then), when the back end is empty or lacks the panel's interface.
    virtual bool Initialize(Tuvex::ViewBase* parent, qelcore::classref::InterfaceRef<Dravo::IToolBE> toolBE,
                            qelcore::utility::ImmutableString name) = 0;
    virtual bool IsInitialized() = 0;
    // Releases the back end and the name and detaches from the parent; false
    // when the panel was not initialised.
    virtual bool Uninitialize() = 0;
    // The panel's own window.
    virtual Tuvex::ViewBase* GetView() = 0;
    virtual qelcore::utility::Guid GetToolBEClassID() = 0;
    virtual qelcore::utility::Guid GetClassID() = 0;
    // The tool's localised name, for the panel's caption.
    virtual qelcore::utility::PlatformString GetDisplayName() = 0;
    // The height in pixels the panel wants.
    virtual std::int32_t GetPanelHeight() = 0;
    // Brings the controls up to date with the back end.
    virtual void Refresh() = 0;
    // The running guided edit entered this step.
    virtual void SetCoachMarksState(std::uint32_t stepID) = 0;
};

}  // namespace KitPanel
