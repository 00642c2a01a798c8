#pragma once
// The project: settings, sequences, the root bin and the one undo history
// that every executor of the project shares.
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "BE/IAction.h"
#include "BE/IProject.h"
#include "BE/UndoHistoryNames.h"
#include "BE/UndoHistoryObserver.h"
#include "EditTransaction.h"
#include "MasterClip.h"
#include "ProjectSettings.h"
#include "SlabPool.h"

namespace BE::Model {

class Sequence;

struct UndoStep {
    PlatformString name;
    ActionKind kind = 0;
    ChangeList changes;
    // Nearly always one: a list of one comes from a pool.
    std::vector<Ref<Sequence>, PooledAllocator<Ref<Sequence>>> sequences;
    // A write outside the history moved items this step moves: its replay
    // is checked, and refused when it no longer fits the sequence.
    bool composedPlacement = false;
};

class Project final : public UnknownImpl<IProject, IExecutor> {
public:
    Project(PlatformString name, const ProjectDefaults& defaults);
    ~Project() override;

    // The transaction of the action being executed; throws when none runs.
    EditTransaction& RequireTransaction();
    bool IsExecuting() const { return mOpen != nullptr; }
    void SetHistoryObserver(UndoHistoryObserver observer) { mObserver = std::move(observer); }
    std::size_t UndoCount() const { return mUndo.size(); }
    std::size_t RedoCount() const { return mRedo.size(); }
    PlatformString UndoName() const { return mUndo.empty() ? PlatformString() : mUndo.back().name; }
    PlatformString RedoName() const { return mRedo.empty() ? PlatformString() : mRedo.back().name; }
    UndoHistoryNames HistoryNames() const;
    bool DiscardLastStep(ActionKind kind, const std::function<bool()>& undid);
    // Forgets every step; sends nothing (the callers announce it).
    void ResetHistory();
    // Runs model edits that set a project up (test builders, loading): not
    // in the history, no change mark, no messages.
    void BuildWithoutHistory(const std::function<void()>& build);

    // IProject
    PlatformString GetName() const override { return mName; }
    Ref<IProjectSettings> GetSettings() const override { return Ref<IProjectSettings>(mSettings.get()); }
    std::vector<Ref<ISequence>> GetSequences() const override;
    Ref<ISequence> CreateSequence(const PlatformString& name) override;
    Ref<IBin> GetRootBin() const override { return Ref<IBin>(mBin.get()); }
    Ref<IMasterClip> ImportMedia(const MediaDescription& media) override;
    Ref<IMasterClip> CreateSequenceClip(const Ref<ISequence>& nested, const PlatformString& name) override;
    bool IsChanged() const override;
    void MarkSaved() override;
    PlatformString GetProjectPath() const override { return mProjectPath; }
    void SetProjectPath(const PlatformString& path) override { mProjectPath = path; }

    // IExecutor
    bool ExecuteAction(const Ref<IAction>& action, ActionKind kind, const PlatformString& undoName,
                       bool undoable) override;
    bool CanUndo() const override { return !mUndo.empty() && !mOpen; }
    bool CanRedo() const override { return !mRedo.empty() && !mOpen; }
    bool Undo() override;
    bool Redo() override;
    Ref<IUndoStack> GetUndoStack() override;

private:
    static constexpr std::size_t kNoSavedStep = std::numeric_limits<std::size_t>::max();
    void NotifyHistory();
    // A write outside the history: every stored step keeps what it wrote.
    void ComposeIntoHistory(const ChangeList& write);
    static void AfterReplay(const std::vector<Ref<Sequence>, PooledAllocator<Ref<Sequence>>>& sequences);
    // Replays the top step of `from` onto `to`; false (nothing changed, the
    // history from that step down forgotten) when the replay would break the sequence.
    bool Replay(std::deque<UndoStep>& from, std::deque<UndoStep>& to, bool undo);

    PlatformString mName;
    PlatformString mProjectPath;
    Ref<ProjectSettings> mSettings;
    Ref<Bin> mBin;
    std::vector<Ref<Sequence>> mSequences;
    std::deque<UndoStep> mUndo;
    std::deque<UndoStep> mRedo;
    EditTransaction* mOpen = nullptr;
    std::size_t mSavedStep = 0;
    bool mChangedWithoutUndo = false;
    UndoHistoryObserver mObserver;
};

class UndoStack final : public UnknownImpl<IUndoStack> {
public:
    explicit UndoStack(Ref<Project> project) : mProject(std::move(project)) {}
    std::size_t GetUndoCount() const override { return mProject->UndoCount(); }
    std::size_t GetRedoCount() const override { return mProject->RedoCount(); }
    PlatformString GetUndoName() const override { return mProject->UndoName(); }
    PlatformString GetRedoName() const override { return mProject->RedoName(); }
    void Reset() override { mProject->ResetHistory(); }

private:
    Ref<Project> mProject;
};

}  // namespace BE::Model
