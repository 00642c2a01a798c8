#pragma once
// The embedded media catalogue: the files the catalogue knows, offered for
// dragging onto the storyboard or the timeline. With no catalogue, or an
// empty one, the panel says so in place of the list. Closed by the desktop
// (its window's close box, Alt+F4) while a guided step points into it, it
// opens again at that step: its list is the step's way on.
#include "CatalogueBay/CatalogueList.h"
#include "CoachMarks/GuidedMarks.h"
#include "Tuvex/Static.h"
#include "Tuvex/WindowImpl.h"

namespace CatalogueBay {

class CatalogueView : public Tuvex::WindowImpl {
public:
    CatalogueView();
    ~CatalogueView() override;

    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    CatalogueList& GetList() { return mList; }
    // What the panel says instead of the list (empty while the list shows).
    const PlatformString& GetMessage() const { return mMessageText; }
    void Refresh();

    GE::GuidedMarks& GetGuidedMarks() { return mGuidedMarks; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;
    void DidShow() override;
    void OnClose() override;

private:
    void Layout();

    Tuvex::Static mHeading;
    CatalogueList mList;
    Tuvex::Static mMessage;
    PlatformString mMessageText;
    GE::GuidedMarks mGuidedMarks;
};

}  // namespace CatalogueBay
