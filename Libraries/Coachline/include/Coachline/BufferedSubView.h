#pragma once
// The base of the steps panel's list and rows: a sub-view drawn through an
// off-screen of its own size, with the guided-edit views' refresh-state
// rule. A view too large for an off-screen (a row holding a very long
// explanation) paints straight into its window instead.
#include <memory>

#include "Tuvex/DC.h"
#include "Tuvex/SubView.h"

namespace GEW {

class BufferedSubView : public Tuvex::SubView {
public:
    RefreshState_t SetRefreshState(RefreshState_t state) override;
    const Tuvex::DC* GetOffscreen() const { return mOffscreen.get(); }

protected:
    explicit BufferedSubView(Tuvex::ViewBase* parent) : Tuvex::SubView(parent) {}

    // Makes the off-screen anew at size (at the whole display scale) and asks
    // for a full repaint.
    void ResizeOffscreen(const Tuvex::Extent& size);
    Tuvex::DC* GetOffscreenSelf() override { return mOffscreen.get(); }

private:
    std::unique_ptr<Tuvex::DC> mOffscreen;
};

}  // namespace GEW
