#pragma once
// The titler's door for the views around it: whether a title is open for
// interactive editing. The title view registers its editing surface while
// it is open; a surface that goes away reads as closed.
namespace Tuvex {
class ViewBase;
}

namespace Captionsmith {

class TCTitler {
public:
    TCTitler() = default;

    // The open title's editing surface; null while no title is open.
    Tuvex::ViewBase* GetInteractiveUI() const;

    // The title view opens (a surface) or closes (null) its editing surface.
    static void SetInteractiveUI(Tuvex::ViewBase* surface);
};

}  // namespace Captionsmith
