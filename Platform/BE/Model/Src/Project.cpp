#include "Project.h"

#include <stdexcept>

#include "BE/SequenceChangedMessage.h"
#include "Media.h"
#include "Sequence.h"
#include "qelcore/messaging/Messaging.h"

namespace BE::Model {

using qelcore::classref::MakeRef;

Project::Project(PlatformString name, const ProjectDefaults& defaults)
    : mName(std::move(name)), mSettings(MakeRef<ProjectSettings>(defaults)), mBin(MakeRef<Bin>()) {}

Project::~Project() {
    // The history holds the model's objects; it goes before the sequences
    // they point into.
    mUndo.clear();
    mRedo.clear();
    for (auto& s : mSequences) s->DetachFromProject();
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

bool Project::IsChanged() const { return mChangedWithoutUndo || mSavedStep != mUndo.size(); }

void Project::MarkSaved() {
    mSavedStep = mUndo.size();
    mChangedWithoutUndo = false;
}

void Project::PostChanged(const std::vector<Ref<Sequence>>& sequences) {
    for (const auto& s : sequences)
        qelcore::messaging::PostMessageToUIThread(s->GetStationID(), SequenceChangedMessage(Ref<ISequence>(s.get())));
}

bool Project::ExecuteAction(const Ref<IAction>& action, ActionKind kind, const PlatformString& undoName,
                            bool undoable) {
    if (!action) return false;
    // An action that executes another runs it inside its own step.
    if (mOpen) return action->Do();

    EditTransaction txn(*this);
    mOpen = &txn;
    bool ok = false;
    try {
        ok = action->Do();
        if (ok)
            for (auto* s : std::vector<Sequence*>(txn.GetSequences())) s->Normalize(txn);
    } catch (...) {
        mOpen = nullptr;
        txn.RollBack();
        throw;
    }
    mOpen = nullptr;
    if (!ok) {
        txn.RollBack();
        return false;
    }
    if (!undoable) mChangedWithoutUndo = true;
    if (txn.IsEmpty()) return true;

    txn.CaptureAfter();
    std::vector<Ref<Sequence>> sequences;
    for (auto* s : txn.GetSequences()) sequences.emplace_back(s);
    PostChanged(sequences);

    if (!undoable) {
        // The stored steps hold whole states of what they touched; undoing
        // one across a change that is not in the history would undo that
        // change as well, so the history goes.
        if (!mUndo.empty() || !mRedo.empty()) ResetHistory();
        return true;
    }
    if (mSavedStep > mUndo.size()) mSavedStep = kNoSavedStep;  // the saved state lay in the redo part
    mRedo.clear();
    UndoStep step;
    step.name = undoName;
    step.kind = kind;
    step.entries = txn.TakeEntries();
    step.sequences = std::move(sequences);
    mUndo.push_back(std::move(step));
    NotifyHistory();
    return true;
}

bool Project::Undo() {
    if (!CanUndo()) return false;
    UndoStep step = std::move(mUndo.back());
    mUndo.pop_back();
    for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it) (*it)->RestoreBefore();
    BumpRevision();
    PostChanged(step.sequences);
    mRedo.push_back(std::move(step));
    NotifyHistory();
    return true;
}

bool Project::Redo() {
    if (!CanRedo()) return false;
    UndoStep step = std::move(mRedo.back());
    mRedo.pop_back();
    for (auto& e : step.entries) e->RestoreAfter();
    BumpRevision();
    PostChanged(step.sequences);
    mUndo.push_back(std::move(step));
    NotifyHistory();
    return true;
}

void Project::ResetHistory() {
    const bool changed = IsChanged();
    mUndo.clear();
    mRedo.clear();
    mSavedStep = changed ? kNoSavedStep : 0;
    NotifyHistory();
}

void Project::BuildWithoutHistory(const std::function<void()>& build) {
    if (mOpen) {
        build();
        return;
    }
    EditTransaction txn(*this);
    mOpen = &txn;
    try {
        build();
        for (auto* s : std::vector<Sequence*>(txn.GetSequences())) s->Normalize(txn);
    } catch (...) {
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
    if (auto* p = dynamic_cast<Model::Project*>(project.get())) p->SetHistoryObserver(std::move(observer));
}

}  // namespace BE
