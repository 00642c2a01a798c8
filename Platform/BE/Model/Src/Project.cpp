/*
 * Owns a project's sequences, root bin and undo history. ExecuteAction runs an action in a
 * transaction: an undoable one becomes a step in mUndo and empties mRedo, while any other is
 * composed into the steps already there. Undo and Redo share Replay, which moves one step between
 * the two deques. mSavedStep is the undo depth at the last save, or kNoSavedStep once that state
 * is out of reach. mOpen points to the running transaction, and model edits reach it through
 * RequireTransaction.
 */
#include "Project.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "BE/ModelChanges.h"
#include "Media.h"
#include "Sequence.h"
#include "qelcore/debug/Debug.h"

namespace BE::Model {

using qelcore::classref::MakeRef;

Project::Project(PlatformString name, const ProjectDefaults& defaults)
    : mName(std::move(name)), mSettings(MakeRef<ProjectSettings>(defaults)), mBin(MakeRef<Bin>(this)) {}

Project::~Project() {
    // The history holds the model's objects; it goes before the sequences
    // they point into.
    mUndo.clear();
    mRedo.clear();
    // Sequences and the bin are counted and may outlive the project, so their plain pointers back
    // to it are cleared here.
    for (auto& s : mSequences) s->DetachFromProject();
    mBin->DetachFromProject();
}

namespace {

// An item put into the root bin by an action.
class BinAddition final : public Change {
public:
    BinAddition(Ref<Bin> bin, Ref<IProjectItem> item) : mBin(std::move(bin)), mItem(std::move(item)) {}
    void Undo() override { mBin->TakeOut(mItem); }
    void Redo() override { mBin->PutBack(mItem); }
    const void* Object() const override { return mItem.get(); }
    // Additions outside the history change other items, never this one.
    bool Compose(const ChangeIndex&) override { return false; }

private:
    Ref<Bin> mBin;
    Ref<IProjectItem> mItem;
};

}  // namespace

void Bin::AddItem(const Ref<IProjectItem>& item) {
    if (!item) return;
    mItems.push_back(item);
    if (mProject && mProject->IsExecuting())
        mProject->RequireTransaction().Record(std::make_unique<BinAddition>(Ref<Bin>(this), item));
}

void Bin::TakeOut(const Ref<IProjectItem>& item) {
    // Searching from the back removes the latest of equal entries. A reverse iterator's base lies
    // one past its element, hence the step: in A B A the search for A stops at index 2, base is 3,
    // and next(it).base() is 2.
    const auto it = std::find(mItems.rbegin(), mItems.rend(), item);
    if (it != mItems.rend()) mItems.erase(std::next(it).base());
}

EditTransaction& Project::RequireTransaction() {
    if (!mOpen) throw std::logic_error("A model edit ran outside an executor.");
    return *mOpen;
}

std::vector<Ref<ISequence>> Project::GetSequences() const {
    std::vector<Ref<ISequence>> out;
    for (const auto& s : mSequences) out.push_back(Ref<ISequence>(s.get()));
    return out;
}

Ref<ISequence> Project::CreateSequence(const PlatformString& name) {
    auto s = MakeRef<Sequence>(this, name);
    mSequences.push_back(s);
    return Ref<ISequence>(s.get());
}

Ref<IMasterClip> Project::ImportMedia(const MediaDescription& media) {
    auto m = MakeRef<Media>(media);
    auto clip = MakeRef<MasterClip>(media, Ref<IMedia>(m.get()), Ref<ISequence>());
    mBin->AddItem(Ref<IProjectItem>(MakeRef<ProjectItem>(clip).get()));
    return Ref<IMasterClip>(clip.get());
}

Ref<IMasterClip> Project::CreateSequenceClip(const Ref<ISequence>& nested, const PlatformString& name) {
    MediaDescription d;
    d.name = name;
    d.content = ContentType::kSequence;
    d.duration = nested ? nested->GetEnd() : qelmediatypes::kTime_Zero;
    auto m = MakeRef<Media>(d);
    auto clip = MakeRef<MasterClip>(d, Ref<IMedia>(m.get()), nested);
    mBin->AddItem(Ref<IProjectItem>(MakeRef<ProjectItem>(clip).get()));
    return Ref<IMasterClip>(clip.get());
}

UndoHistoryNames Project::HistoryNames() const {
    UndoHistoryNames history;
    for (const auto& step : mUndo) history.names.push_back(step.name);
    // With A and B done and C and D undone, the names are A B C D and current is 2, the index of
    // the next step to redo.
    history.current = mUndo.size();
    // The redo steps are kept latest first.
    for (auto it = mRedo.rbegin(); it != mRedo.rend(); ++it) history.names.push_back(it->name);
    return history;
}

// Save at depth 3 and undo to 2, and the project is changed; redo to 3 and it is not. Writes that
// make no step leave the depth alone, so they need the separate flag.
bool Project::IsChanged() const { return mChangedWithoutUndo || mSavedStep != mUndo.size(); }

void Project::MarkSaved() {
    mSavedStep = mUndo.size();
    mChangedWithoutUndo = false;
}

void Project::AfterReplay(const std::vector<Ref<Sequence>, PooledAllocator<Ref<Sequence>>>& sequences) {
    for (const auto& s : sequences) {
        // Items the replay took out of the sequence leave its selection.
        s->PruneSelection();
        s->PostChanged();
    }
}

bool Project::ExecuteAction(const Ref<IAction>& action, ActionKind kind, const PlatformString& undoName,
                            bool undoable) {
    if (!action) return false;
    if (mOpen) {
        // One step at a time: an action that executes another would split
        // its own step (and its refusal could not undo the inner one).
        qelcore::debug::BreakAfterContractDialog("An action was executed while another was executing", __FILE__,
                                                 __func__);
        return false;
    }
    EditTransaction txn;
    txn.SetRecordsEachItem(!undoable);
    if (!RunAction(txn, mOpen, *action)) return false;
    // An action that recorded nothing succeeds without making a step, and the redo steps survive
    // it.
    if (txn.IsEmpty()) return true;

    // The transaction lists plain pointers. They become counted ones here because the step keeps
    // them for later replays.
    std::vector<Ref<Sequence>, PooledAllocator<Ref<Sequence>>> sequences;
    for (auto* s : txn.GetSequences()) sequences.emplace_back(s);
    for (const auto& s : sequences) s->PostChanged();

    if (!undoable) {
        mChangedWithoutUndo = true;
        ComposeIntoHistory(txn.TakeChanges());
        return true;
    }
    // Must come before the push. Saved at depth 4 and undone to 3, the new step brings the depth
    // back to 4 and would pass for the saved state.
    if (mSavedStep > mUndo.size()) mSavedStep = kNoSavedStep;  // the saved state lay in the redo part
    mRedo.clear();
    UndoStep step;
    step.name = undoName;
    step.kind = kind;
    step.changes = txn.TakeChanges();
    step.sequences = std::move(sequences);
    mUndo.push_back(std::move(step));
    NotifyHistory();
    return true;
}

// Steps on both sides are adjusted, as either may be replayed after this write. A change whose
// Compose answers true marks its step, and Replay then checks the sequences for soundness.
void Project::ComposeIntoHistory(const ChangeList& write) {
    if (mUndo.empty() && mRedo.empty()) return;
    const ChangeIndex index = IndexChanges(write);
    for (auto* steps : {&mUndo, &mRedo})
        for (auto& step : *steps)
            for (auto& c : step.changes)
                if (c->Compose(index)) step.composedPlacement = true;
}

bool Project::Replay(std::deque<UndoStep>& from, std::deque<UndoStep>& to, bool undo) {
    // The step leaves its deque before it is replayed, so the depth is already one lower while an
    // undo runs.
    UndoStep step = std::move(from.back());
    from.pop_back();
    const auto backwards = [&] {
        // Later changes rest on earlier ones, so they are undone last to first.
        for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) (*it)->Undo();
    };
    const auto forwards = [&] {
        for (auto& c : step.changes) c->Redo();
    };
    undo ? backwards() : forwards();
    NoteModelChange();
    const bool fits = !step.composedPlacement ||
                      std::all_of(step.sequences.begin(), step.sequences.end(), [](const auto& s) { return s->IsSound(); });
    if (!fits) {
        // A write outside the history took the place this step would give
        // back: the step stays done, and neither it nor those beneath it can
        // be replayed any more.
        undo ? forwards() : backwards();
        // The step has been put back, so the present state is the depth before the pop, size plus
        // one. With five steps and a save at 5, size is now 4 and the mark is kept, then becomes 0
        // once the deque is empty. A save at 3 is lost with the steps.
        if (&from == &mUndo && mSavedStep != mUndo.size() + 1) mSavedStep = kNoSavedStep;
        from.clear();
        if (&from == &mUndo && mSavedStep != kNoSavedStep) mSavedStep = 0;
        if (&from == &mRedo && mSavedStep > mUndo.size()) mSavedStep = kNoSavedStep;
        AfterReplay(step.sequences);
        NotifyHistory();
        return false;
    }
    // Uses the step's sequences, so it must precede the move below.
    AfterReplay(step.sequences);
    to.push_back(std::move(step));
    NotifyHistory();
    return true;
}

bool Project::Undo() { return CanUndo() && Replay(mUndo, mRedo, true); }

bool Project::Redo() { return CanRedo() && Replay(mRedo, mUndo, false); }

bool Project::DiscardLastStep(ActionKind kind, const std::function<bool()>& undid) {
    if (!CanUndo() || mUndo.back().kind != kind) return false;
    // Read before the undo changes the depth. If the save included this step, its state can't be
    // reached again once the step is dropped.
    const bool savedAfterIt = mSavedStep == mUndo.size();
    if (!Undo()) return false;
    // The caller may look at the undone state and refuse it, in which case the step is redone and
    // kept.
    if (undid && !undid()) {
        Redo();
        return false;
    }
    // Replay has just put the step at the back of mRedo, so this drops it for good. The callback
    // must therefore leave the history alone.
    mRedo.pop_back();
    if (savedAfterIt) mSavedStep = kNoSavedStep;
    NotifyHistory();
    return true;
}

void Project::ResetHistory() {
    // Taken before the deques are cleared, since it depends on their depth. An unchanged project
    // counts as saved at depth 0.
    const bool changed = IsChanged();
    mUndo.clear();
    mRedo.clear();
    mSavedStep = changed ? kNoSavedStep : 0;
}

void Project::BuildWithoutHistory(const std::function<void()>& build) {
    // Inside a running action the build joins that action's transaction and so its undo step.
    // Otherwise it gets a transaction of its own, which is dropped without making a step.
    if (mOpen) {
        build();
        return;
    }
    EditTransaction txn;
    mOpen = &txn;
    try {
        build();
        // Walks a copy, so the loop holds even if normalizing adds to the transaction's list.
        for (auto* s : std::vector<Sequence*>(txn.GetSequences())) s->Normalize(txn);
    } catch (...) {
        // Cleared on both ways out, because txn is local and mOpen would otherwise point to a dead
        // object.
        mOpen = nullptr;
        txn.RollBack();
        throw;
    }
    mOpen = nullptr;
}

Ref<IUndoStack> Project::GetUndoStack() { return Ref<IUndoStack>(MakeRef<UndoStack>(Ref<Project>(this)).get()); }

void Project::NotifyHistory() {
    if (mObserver) mObserver();
}

}  // namespace BE::Model

namespace BE {

Ref<IProject> ProjectFactory::CreateProject(const PlatformString& name, const ProjectDefaults& settings) {
    return Ref<IProject>(qelcore::classref::MakeRef<Model::Project>(name, settings).get());
}

void SetUndoHistoryObserver(const Ref<IProject>& project, UndoHistoryObserver observer) {
    // A null project, or one of another class, is ignored and the observer dropped.
    if (auto* p = dynamic_cast<Model::Project*>(project.get())) p->SetHistoryObserver(std::move(observer));
}

UndoHistoryNames GetUndoHistoryNames(const Ref<IProject>& project) {
    const auto* p = dynamic_cast<const Model::Project*>(project.get());
    return p ? p->HistoryNames() : UndoHistoryNames{};
}

bool DiscardLastStep(const Ref<IProject>& project, ActionKind kind, const std::function<bool()>& undid) {
    auto* p = dynamic_cast<Model::Project*>(project.get());
    return p && p->DiscardLastStep(kind, undid);
}

}  // namespace BE
