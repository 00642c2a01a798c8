#pragma once
// The pop-up module's object (Tesk::IContextualControls): one pop-up window,
// filled for each launch with the rows of its kind (PopupContents.h), and
// the guided steps that point into a score's settings.
#include <span>
#include <string>

#include "CoachMarks/GuidedMarks.h"
#include "ContextualBay/ContextualPopup.h"
#include "Tesk/ContextualControls.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Message.h"

namespace ContextualBay {

// The controls the guided steps point at, by name.
inline constexpr char kControl_Intensity[] = "Intensity";
inline constexpr char kControl_FitEntireVideo[] = "Fit Entire Video";
inline constexpr char kControl_Preview[] = "Preview";
std::span<const GE::GuidedMark> ContextualGuidedMarks();

class ContextualControls final : public qelcore::classref::UnknownImpl<Tesk::IContextualControls> {
public:
    ContextualControls();

    void Launch(const Tesk::ContextualLaunch& launch) override;
    void Close() override;
    std::string GetOpenPopup() const override;
    void SetCoachMarksState(std::int32_t stepID) override;
    void ProcessCoachMarksState(std::int32_t stepID, std::int32_t move) override;
    void UpdateCoachMarksHighlight(std::int32_t stepID) override;
    Tuvex::ActiveView* GetPopupView() override { return &mPopup; }

    ContextualPopup& GetPopup() { return mPopup; }

protected:
    ~ContextualControls() override;

private:
    // The score a step of its settings works on: the selected score, else
    // the last score of the sequence.
    BE::Ref<BE::ITrackItem> ScoreForSteps() const;

    ContextualPopup mPopup;
    Tesk::ContextualKind mKind = Tesk::ContextualKind::kStoryrailVideo;
    GE::GuidedMarks mMarks;
    // An open pop-up shows what undo and redo made of its item.
    qelcore::messaging::ScopedListener mUndoListener;
};

// The class id's registration (the module's factory makes it).
void RegisterContextualControls();

}  // namespace ContextualBay
