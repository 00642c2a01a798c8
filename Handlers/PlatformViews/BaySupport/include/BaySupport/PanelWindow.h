#pragma once
// The window of a stand-in handler module's view: a plain window that is its
// own workspace view (GetView answers the window itself), counted by the
// class factory's reference. The workspace places and creates it.
#include <cstdint>

#include "Tuvex/WindowImpl.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/classref/Unknown.h"

namespace BaySupport {

template <class Panel>
class PanelWindow : public Panel, public WSP::IWSPView {
public:
    // UnknownImpl answers the view interface's id with this object.
    using Interface = WSP::IWSPView;

    using Panel::Panel;

    void Init(Tuvex::Commander* commander) override { this->SetSuperCommander(commander); }
    Tuvex::ViewBase* GetView() override { return this; }
    // A floating panel's size: the panel's own when it names one.
    qelcore::geom::ExtentT<int> GetFloatingSize() override {
        if constexpr (requires { Panel::GetPreferredFloatingSize(); })
            return Panel::GetPreferredFloatingSize();
        else
            return {0, 0};
    }
    // The guided-edit steps, for a panel that points at its own controls
    // (GetGuidedMarks, CoachMarks/GuidedMarks.h); others take none.
    void SetCoachMarksState(std::uint32_t stepID) override {
        if constexpr (requires(Panel& p) { p.GetGuidedMarks().Begin(p, stepID); })
            Panel::GetGuidedMarks().Begin(*this, stepID);
    }
    void ProcessCoachMarksState(std::uint32_t, GE::GEWorkflowMove move) override {
        if constexpr (requires(Panel& p) { p.GetGuidedMarks().Leave(p, move); })
            Panel::GetGuidedMarks().Leave(*this, move);
    }
    void UpdateCoachMarksHighlight(std::uint32_t stepID) override {
        if constexpr (requires(Panel& p) { p.GetGuidedMarks().Repoint(p, stepID); })
            Panel::GetGuidedMarks().Repoint(*this, stepID);
    }
    void EndCoachMarksState() override {
        if constexpr (requires(Panel& p) { p.GetGuidedMarks().End(p); }) Panel::GetGuidedMarks().End(*this);
    }
};

// The counted object the class factory hands out.
template <class Panel>
class CountedPanelWindow final : public qelcore::classref::UnknownImpl<PanelWindow<Panel>> {
public:
    CountedPanelWindow() = default;

protected:
    ~CountedPanelWindow() override = default;
};

// Registers the panel under a class id (the first registration of an id
// wins). False when the id already has a class.
template <class Panel>
bool RegisterPanelClass(const qelcore::utility::Guid& classID, const char* idName, const char* className) {
    return qelcore::classref::ClassFactory::RegisterClassW(classID, idName, className, [] {
        return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<CountedPanelWindow<Panel>>());
    });
}

}  // namespace BaySupport
