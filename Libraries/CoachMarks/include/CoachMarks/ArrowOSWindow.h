#pragma once
// The arrow window's node in the window layer: it keeps the image name, cuts
// the window's shape from the image's alpha (above 0 is inside) once per
// image change, and carries the window's visibility, opacity and screen
// rectangle.
#include <cstddef>

#include "Tuvex/Types.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelui/RefCounted.h"

namespace Tuvex {
class OSWindow;
}

namespace GE {

class ArrowWindowImpl;

class ArrowOSWindow : public qelui::RefCounted {
public:
    explicit ArrowOSWindow(ArrowWindowImpl* owner) : mOwner(owner) {}

    // Creates the owner's top-level pop-up window (owned by parent's window,
    // or the main window's without one) at the rectangle widened to whole
    // pixels, cuts its shape and shows it.
    void CreateOSWindow(const qelcore::geom::RectT<float>& rect, Tuvex::OSWindow* parent, bool layered,
                        const qelcore::utility::ImmutableString& imageName);
    // Re-cuts the shape only when the name really changed.
    void SetImageName(const qelcore::utility::ImmutableString& imageName);
    const qelcore::utility::ImmutableString& GetImageName() const { return mImageName; }
    void UpdateWindowRegion();
    // How often the shape was cut.
    std::size_t GetRegionCutCount() const { return mRegionCuts; }

    void UI_Show(bool show);
    bool UI_IsShown() const;
    void UI_Hide(bool updateNow);
    void UI_SetOpacity(float opacity);
    float UI_GetOpacity() const;
    void UI_SetGlobalStructureRect(const Tuvex::Rect& rect);
    Tuvex::Rect UI_GetGlobalStructureRect() const;
    // The window layer's size-change notification.
    void UI_SizeChanged(const qelcore::geom::RectT<float>& rect);
    // The window layer's close request: the owner window closes.
    void UI_Close();
    // Lets go of the owner (it is going away).
    void DetachOwner() { mOwner = nullptr; }

private:
    ArrowWindowImpl* mOwner;  // not counted: the owner holds this node
    qelcore::utility::ImmutableString mImageName;
    std::size_t mRegionCuts = 0;
};

}  // namespace GE
