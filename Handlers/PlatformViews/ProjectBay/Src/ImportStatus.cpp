/*
 * Runs a media import in short slices on a timer and shows its state in a one-row strip. Import
 * hands the paths to mImporter and starts the timer; each tick does one step and moves the bar.
 * The last step, a cancel or a start that finds no files all lead to Finish, which puts the
 * outcome in the message line and calls mOnFinished. Progress and Cancel share the row with the
 * message and Reasons, so one pair is hidden when the other is shown.
 */
#include "ProjectBay/ImportStatus.h"

#include <filesystem>

#include "Tesk/ImportRefusals.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

namespace ProjectBay {

namespace {
int StatusScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kStatusRowHeight = StatusScaled(22);
const int kStatusGap = StatusScaled(4);
const int kCancelWidth = StatusScaled(64);
// A step's share of the loop: the import runs in slices this long.
constexpr std::chrono::milliseconds kStepBudget{30};
// The pause between slices lets the window handle input, such as a click on Cancel. The budget is
// checked between files, so one slow file can make a slice longer than 30 ms.
constexpr int kStepPeriodMilliseconds = 10;

Tuvex::PlatformString Count(std::size_t n, const char16_t* one, const char16_t* many) {
    return qelcore::utility::UTF8to16(std::to_string(n)) + u" " + (n == 1 ? one : many);
}

Tuvex::PlatformString FileName(const qelcore::utility::PlatformString& path) {
    return qelcore::utility::UTF8to16(std::filesystem::path(qelcore::utility::UTF16to8(path)).filename().string());
}
}  // namespace

int ImportStatus::GetPreferredHeight() { return kStatusRowHeight + 2 * kStatusGap; }

void ImportStatus::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    mProgress.Create(this, empty);
    mProgress.SetName("ImportProgress");
    mCancel.Create(this, empty, u"Cancel", kCommand_CancelImport);
    mCancel.SetName("ImportCancel");
    mReasons.Create(this, empty, u"Reasons", kCommand_ImportReasons);
    mReasons.SetName("ImportReasons");
    mMessage.Create(this, empty, false);
    mMessage.SetName("ImportMessage");
    mMessage.SetTextColorID(Tuvex::kColor_TextDefault);
    mMessage.SetFontID(Tuvex::FontManager::GetFontID(2, 0));
    mMessage.SetTruncationFlags(2);
    mMessage.Show();
    Layout();
}

void ImportStatus::SetBoundsSelf(const Tuvex::Rect&) { Layout(); }

void ImportStatus::Layout() {
    if (!mProgress.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    // At scale 1 and a client width of 300 the row runs from 4 to 296: Cancel starts at 232 and
    // the bar is 224 wide. Widths stop at 0 in a very narrow strip.
    const Tuvex::Rect row(kStatusGap, kStatusGap, std::max(0, client.width - 2 * kStatusGap), kStatusRowHeight);
    mProgress.SetBounds(Tuvex::Rect(row.x, row.y, std::max(0, row.width - kCancelWidth - kStatusGap), row.height));
    mCancel.SetBounds(Tuvex::Rect(row.Right() - kCancelWidth, row.y, kCancelWidth, row.height));
    // Reasons sits where Cancel sits while an import runs; the line keeps the rest.
    mReasons.SetBounds(Tuvex::Rect(row.Right() - kCancelWidth, row.y, kCancelWidth, row.height));
    // The width depends on whether Reasons is shown, so Layout has to run again after that
    // changes, as Finish does.
    mMessage.SetBounds(mReasons.IsShown()
                           ? Tuvex::Rect(row.x, row.y, std::max(0, row.width - kCancelWidth - kStatusGap), row.height)
                           : row);
}

void ImportStatus::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
}

// False means that nothing was started: an import is running or no paths came. True also covers
// paths that hold no files, since Finish has then reported that.
bool ImportStatus::Import(const std::vector<qelcore::utility::PlatformString>& paths) {
    if (IsBusy() || paths.empty()) return false;
    mImporter.Start(paths);
    mProblem = false;
    if (!mImporter.IsRunning()) {
        Finish();
        return true;
    }
    mProgress.SetRange(0, static_cast<int>(mImporter.GetTotal()));
    mProgress.SetValue(0);
    mMessage.Show(false);
    mReasons.Show(false);
    mProgress.Show();
    mCancel.Show();
    SetTimer(kImportTimer, kStepPeriodMilliseconds);
    return true;
}

bool ImportStatus::TimerNotifySelf(int timerID) {
    if (timerID != kImportTimer) return false;
    const bool more = mImporter.Step(kStepBudget);
    mProgress.SetValue(static_cast<int>(mImporter.GetDone()));
    if (!more) Finish();
    return true;
}

bool ImportStatus::ObeyCommand(const Tuvex::Command& command) {
    if (command.GetID() == kCommand_ImportReasons) {
        // The failures stay in the importer after the import ends, until the next Start clears
        // them.
        Tesk::ShowImportRefusals(mImporter.GetFailures());
        return true;
    }
    if (command.GetID() != kCommand_CancelImport) return Tuvex::SubView::ObeyCommand(command);
    Cancel();
    return true;
}

void ImportStatus::Cancel() {
    if (!IsBusy()) return;
    // Files already imported stay; the ones not yet begun are dropped, and Finish reports on what
    // was done.
    mImporter.Cancel();
    Finish();
}

void ImportStatus::Finish() {
    RemoveTimer(kImportTimer);
    mProgress.Show(false);
    mCancel.Show(false);
    const auto& failures = mImporter.GetFailures();
    Tuvex::PlatformString text;
    if (mImporter.GetTotal() == 0) {
        text = u"Nothing to import: the folders hold no files.";
    } else {
        // With three files imported and two refused the line reads "3 files imported. 2 files were
        // not: a.txt (reason) and others." Only the first failure is named; Reasons gives access
        // to them all.
        text = Count(mImporter.GetImported().size(), u"file imported.", u"files imported.");
        if (!failures.empty()) {
            text += u" " + Count(failures.size(), u"file was not:", u"files were not:") + u" " +
                    FileName(failures.front().path) + u" (" + qelcore::utility::UTF8to16(failures.front().reason) +
                    u")";
            if (failures.size() > 1) text += u" and others.";
        }
    }
    mProblem = !failures.empty() || mImporter.GetTotal() == 0;
    if (mProblem)
        mMessage.SetTextColor(Tuvex::Color(200, 40, 40));
    else
        mMessage.SetTextColorID(Tuvex::kColor_TextDefault);
    mMessage.SetString(text);
    mMessage.Show();
    mReasons.Show(!failures.empty());
    Layout();
    Invalidate();
    // Called last, when the strip already shows the result and its timer is gone.
    if (mOnFinished) mOnFinished(mImporter);
}

Tuvex::PlatformString ImportStatus::DescribeRefusals() const {
    return Tesk::DescribeImportRefusals(mImporter.GetFailures());
}

void ImportStatus::DestroySelf() {
    // The strip's window going takes its timer along: an import left running
    // would never end and refuse every later one. Stopped without its
    // outcome, which has nowhere to show.
    mImporter.Cancel();
    RemoveTimer(kImportTimer);
    for (Tuvex::ViewBase* child :
         std::initializer_list<Tuvex::ViewBase*>{&mProgress, &mCancel, &mReasons, &mMessage})
        if (child->IsCreated()) child->Destroy();
}

}  // namespace ProjectBay
