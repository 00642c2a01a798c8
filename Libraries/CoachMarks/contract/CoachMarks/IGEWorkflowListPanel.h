#pragma once
// The floating panel that lists the guided edits by category. Choosing an
// entry calls GE::CoachMarksManager::StartWorkflow with its command id.
#include <cstdint>

#include "qelcore/classref/Unknown.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {
class ViewBase;
class Commander;
}  // namespace Tuvex

namespace GE {

class IGEWorkflowListPanel : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID() {
        static const qelcore::utility::Guid id("{50F3F522-F8BB-42FC-B986-F5E61A2B87D4}");
        return id;
    }

    // The commander receives the panel's unhandled commands.
    virtual void SetSuperCommander(Tuvex::ViewBase* parent, Tuvex::Commander* commander) = 0;
    // Screen coordinates.
    virtual void Create(const qelcore::geom::RectT<int>& rect) = 0;
    virtual bool SetBounds(const qelcore::geom::RectT<int>& rect) = 0;
    virtual void Destroy() = 0;
    virtual qelcore::geom::ExtentT<int> GetPreferredSize() = 0;
    virtual void Show(bool show) = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() = 0;
    virtual void HighlightWorkflow(std::int32_t category, std::int32_t commandID,
                                   const qelcore::utility::PlatformString& text) = 0;
};

}  // namespace GE
