/*
 * Runs a save's job in small steps on the main thread, so the UI loop gets its turn between them.
 * Start posts the first step; each step that reports more work posts the next, and the last one
 * sends the closing event to the callback. Stop only asks the job to cancel, so the event still
 * waits for the step that reports the end.
 */
#include "ExportHost/ProgressView.h"

#include "Recipebox/Testing/RecipeboxTesting.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/threads/MainThread.h"

namespace ExportHost {

using Recipebox::Testing::RecordExportCall;

ProgressView::ProgressView(bool handOff, bool cancelReportsCancelled)
    : mHandOff(handOff), mCancelReportsCancelled(cancelReportsCancelled), mAlive(std::make_shared<ProgressView*>(this)) {}

// Emptying the shared cell tells a posted step that the view is gone, even if it has already
// locked the cell.
ProgressView::~ProgressView() {
    *mAlive = nullptr;
    if (mView) mView->Destroy();
}

void ProgressView::SetViewData(std::shared_ptr<SC::ProgressViewData> data) {
    RecordExportCall("SetViewData");
    mData = std::move(data);
}

void ProgressView::SetPlacement(const SC::ProgressPlacement& placement) {
    RecordExportCall("SetPlacement");
    mPlacement = placement;
}

void ProgressView::SetOption(bool option) {
    RecordExportCall(std::string("SetOption(") + (option ? "true" : "false") + ")");
}

void ProgressView::Reset() {
    RecordExportCall("Reset");
    // With the data gone, Start does nothing until SetViewData is called again.
    mData.reset();
    mRunning = false;
    mStopRequested = false;
    mSteps = 0;
}

Tuvex::OSWindow* ProgressView::GetView() {
    if (!mView) mView = std::make_unique<Tuvex::OSWindow>();
    return mView.get();
}

void ProgressView::Start() {
    RecordExportCall("Start");
    // A second Start during a run is ignored; without a job no step is posted and no event
    // follows.
    if (mRunning || !mData || !mData->job) return;
    mRunning = true;
    mStopRequested = false;
    ScheduleStep();
}

void ProgressView::Stop() {
    RecordExportCall("Stop");
    if (!mRunning) return;
    mStopRequested = true;
    if (mData && mData->job) mData->job->Cancel();
}

void ProgressView::ScheduleStep() {
    std::weak_ptr<ProgressView*> alive = mAlive;
    qelcore::threads::AsyncCallFromMainThread([alive] {
        if (const auto self = alive.lock(); self && *self) (*self)->RunStep();
    });
}

void ProgressView::RunStep() {
    // A step posted before Reset still arrives; this return keeps it from using the dropped data.
    if (!mRunning) return;
    // The callback may drop the last reference to this view.
    const SC::InterfaceRef<SC::IProgressView> keep(this);
    ++mSteps;
    const bool more = mData->job->Step();
    if (more) {
        ScheduleStep();
        return;
    }
    // A stop outranks the hand-off: with hand-off set, a stopped job ends as cancelled or
    // finished, and only an unstopped one as handed off.
    if (mStopRequested && mCancelReportsCancelled) End(SC::kCompileEventCancelled);
    else if (mStopRequested) End(SC::kCompileEventFinished);
    else End(mHandOff ? SC::kCompileEventHandOff : SC::kCompileEventFinished);
}

void ProgressView::End(std::uint8_t event) {
    // Cleared before the callback, so that a Start made from inside it is not refused.
    mRunning = false;
    RecordExportCall("OnCompileEvent(" + std::to_string(event) + ")");
    if (mData && mData->callback) mData->callback->OnCompileEvent(event);
}

}  // namespace ExportHost
