#pragma once
// An import under way and its outcome, as a strip at the bottom of a panel:
// a progress bar with Cancel while files come in (a step per UI-loop timer
// tick, so the editor stays responsive), then one line saying what came in
// and, in red, what did not and why; with files refused, Reasons lists
// every one of them with its reason in a box.
#include <functional>

#include "ProjectBay/MediaImporter.h"
#include "ProjectBay/ProjectCommandIDs.h"
#include "Tuvex/ProgressBarControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/SubView.h"
#include "Tuvex/TextButton.h"

namespace ProjectBay {

class ImportStatus : public Tuvex::SubView {
public:
    // After an import ends (finished or cancelled) with what came in.
    void SetOnFinished(std::function<void(const MediaImporter&)> finished) { mOnFinished = std::move(finished); }

    // Starts importing the paths (files or folders); ignored while one runs.
    bool Import(const std::vector<qelcore::utility::PlatformString>& paths);
    // Stops an import under way, as the strip's Cancel does: what came in
    // stays and the import ends with it.
    void Cancel();
    bool IsBusy() const { return mImporter.IsRunning(); }
    const MediaImporter& GetImporter() const { return mImporter; }
    const Tuvex::PlatformString& GetMessage() const { return mMessage.GetString(); }
    bool IsShowingProblem() const { return mProblem; }
    const Tuvex::ProgressBarControl& GetProgressBar() const { return mProgress; }

    bool ObeyCommand(const Tuvex::Command& command) override;
    // Every refused file of the last import with its reason, a line each
    // (as Tesk::DescribeImportRefusals words them).
    Tuvex::PlatformString DescribeRefusals() const;

    // The strip's height at the view scale.
    static int GetPreferredHeight();
    // The timer that runs the import's steps.
    static constexpr int kImportTimer = 1;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    bool TimerNotifySelf(int timerID) override;
    void DestroySelf() override;

private:
    void Finish();
    void Layout();

    MediaImporter mImporter;
    Tuvex::ProgressBarControl mProgress;
    Tuvex::TextButton mCancel;
    Tuvex::TextButton mReasons;
    Tuvex::Static mMessage;
    bool mProblem = false;
    std::function<void(const MediaImporter&)> mOnFinished;
};

}  // namespace ProjectBay
