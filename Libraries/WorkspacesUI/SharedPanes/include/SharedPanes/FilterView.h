#pragma once
// The filter strip of the workspaces: a view that is its own window. For now
// an empty strip that follows the guided-edit state and hears the splitter
// drags of the view containers.
#include <cstdint>

#include "Tuvex/SubView.h"
#include "SharedPanes/SharedNames.h"
#include "Workspace/IWSPView.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/ImmutableString.h"

namespace WCV {

class FilterView : public Tuvex::SubView,
                   public qelcore::classref::UnknownImpl<WSP::IWSPView>,
                   public qelcore::messaging::Listener {
public:
    // The window is made later, by the container that hosts the view.
    explicit FilterView(Tuvex::ViewBase* parent);
    ~FilterView() override;

    // IWSPView.
    void Init(Tuvex::Commander* commander) override;
    Tuvex::ViewBase* GetView() override { return this; }
    void SetCoachMarksState(std::uint32_t stepID) override { mStepID = stepID; }
    void ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) override { mStepID = 0; }
    void UpdateCoachMarksHighlight(std::uint32_t stepID) override { mStepID = stepID; }

    void ListenToMessage(const qelcore::messaging::Message& message) override;

    std::uint32_t GetCoachMarksStep() const { return mStepID; }
    bool IsContainerResizing() const { return mResizing; }

private:
    Tuvex::ViewBase* mParent;
    std::uint32_t mStepID = 0;
    bool mResizing = false;
};

}  // namespace WCV
