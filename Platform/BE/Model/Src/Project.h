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
#include "BE/UndoHistoryObserver.h"
#include "EditTransaction.h"
#include "MasterClip.h"
#include "ProjectSettings.h"

namespace BE::Model {

class Sequence;

struct UndoStep {
    PlatformString name;
    ActionKind kind = 0;
    std::vector<std::unique_ptr<UndoEntry>> entries;
    std::vector<Ref<Sequence>> sequences;
};

class Project final : public UnknownImpl<IProject, IExecutor> {
public:
    Project(PlatformString name, const ProjectDefaults& defaults);
    ~Project() override;

    std::uint64_t GetRevision() const { return mRevision; }
    void BumpRevision() { ++mRevision; }
    // The transaction of the action being executed; throws when none runs.
    EditTransaction& RequireTransaction();
    bool IsExecuting() const { return mOpen != nullptr; }
    void SetHistoryObserver(UndoHistoryObserver observer) { mObserver = std::move(observer); }
    std::size_t UndoCount() const { return mUndo.size(); }
    std::size_t RedoCount() const { return mRedo.size(); }
    PlatformString UndoName() const { return mUndo.empty() ? PlatformString() : mUndo.back().name; }
    PlatformString RedoName() const { return mRedo.empty() ? PlatformString() : mRedo.back().name; }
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
    static void PostChanged(const std::vector<Ref<Sequence>>& sequences);

    PlatformString mName;
    PlatformString mProjectPath;
    Ref<ProjectSettings> mSettings;
    Ref<Bin> mBin;
    std::vector<Ref<Sequence>> mSequences;
    std::deque<UndoStep> mUndo;
    std::deque<UndoStep> mRedo;
    EditTransaction* mOpen = nullptr;
    std::uint64_t mRevision = 1;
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
