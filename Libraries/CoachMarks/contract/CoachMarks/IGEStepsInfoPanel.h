#pragma once
// The floating panel that lists the steps of one guided edit.
#include <cstdint>

#include "qelcore/classref/Unknown.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/Guid.h"

namespace Tuvex {
class ViewBase;
class Commander;
}  // namespace Tuvex

namespace GE {

class IGEStepsInfoPanel : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID() {
        static const qelcore::utility::Guid id("{6645674E-F352-41FA-8AD7-BA427845B609}");
        return id;
    }

    virtual void SetSuperCommander(Tuvex::ViewBase* parent, Tuvex::Commander* commander) = 0;
    // Creates the panel at the rectangle (screen) for a guided edit and fades it in.
    virtual void Show(const qelcore::geom::RectT<int>& rect, std::int32_t commandID) = 0;
    virtual void SetBounds(const qelcore::geom::RectT<int>& rect) = 0;
    virtual qelcore::geom::ExtentT<int> GetPreferredSize() = 0;
    virtual bool IsShown() = 0;
    // Ends the panel's analytics record and destroys its window.
    virtual void Close() = 0;
};

}  // namespace GE
