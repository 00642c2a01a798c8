#include "GuidedEditExplorer/Session.h"

#include "CoachMarks/CoachMarksManager.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/WorkflowCardView.h"
#include "Coachline/WorkflowListView.h"
#include "Coachline/WorkflowListWindow.h"
#include "DravoMedia/Testing/DecoderThreads.h"
#include "GuidedEditExplorer/MediaFolder.h"
#include "GuidedEditExplorer/Screen.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/ThemeButton.h"
#include "Workspace/CommandIDs.h"

namespace GEW::Explorer {

namespace {

// The real guided edits are registered before any bench boots, so that the
// overlay's fakes never take their class ids (the first registration wins).
EditorBench::Bench::Options RealGuidedEdits() {
    static const bool registered = [] {
        GEW::RegisterGEWClasses();
        return true;
    }();
    (void)registered;
    EditorBench::Bench::Options options;
    options.fakeGuidedEdits = false;
    return options;
}

GEW::WorkflowListWindow* ShownList() {
    for (Tuvex::OSWindow* window : ShownWindows())
        for (Tuvex::ViewBase* child : window->GetChildren())
            if (auto* list = dynamic_cast<GEW::WorkflowListWindow*>(child); list && list->IsVisible()) return list;
    return nullptr;
}

}  // namespace

Session::Session(std::int32_t editCommand) : mEdit(editCommand) {
    // The decoders keep no threads of their own, so that the process can be
    // forked at any step (see SavedState.h).
    Dravo::Testing::SetVideoDecoderThreads(1);
    // The media are written by this process, before any child of it could.
    MediaFolderFor(editCommand);
    mEditor = std::make_unique<EditorBench::Bench>(RealGuidedEdits());
    if (!mEditor->IsReady()) {
        mError = "the editor did not come up: " + mEditor->GetError();
        return;
    }
    mUser = std::make_unique<User>(*mEditor, mDesk.Get());
    mFollower = std::make_unique<Follower>(*mUser, editCommand);
    mReady = PickCard();
    if (!mReady) mError = "the edit's card did not start it";
}

Session::~Session() {
    if (mEditor && GE::CoachMarksManager::Instance()->IsActive()) mEditor->EndGuidedEdit();
    mFollower.reset();
    mUser.reset();
    mEditor.reset();
    Dravo::Testing::SetVideoDecoderThreads(0);
}

bool Session::PickCard() {
    // The title bar's Guided opens the list.
    if (!ShownList()) mUser->ClickTitleBar(WSP::kCmdGuidedEdits);
    GEW::WorkflowListWindow* list = ShownList();
    if (!list) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const auto& card : list->GetListView().GetCards()) {
            if (!card || card->GetCommandId() != mEdit || !card->IsVisible()) continue;
            // A card below the list's edge: the list is wheeled down to it.
            auto& cards = list->GetListView();
            for (int turn = 0; turn < 32 && !Reachable(*card); ++turn) {
                const Tuvex::Rect shown = ScreenRectOf(cards);
                const Tuvex::Rect rect = ScreenRectOf(*card);
                if (!Tuvex::Testing::EventDriver::MouseWheel(Middle(shown), rect.y > shown.y ? -1 : 1)) break;
                mEditor->Settle();
            }
            mUser->Click(*card);
            return ReadStep().step != 0;
        }
        // The card is in another category: its button shows it.
        for (const auto& category : list->GetCategories())
            for (const auto& entry : category.entries)
                if (entry.commandId == mEdit && category.button && category.button->IsVisible())
                    mUser->Click(*category.button);
    }
    return false;
}

}  // namespace GEW::Explorer
