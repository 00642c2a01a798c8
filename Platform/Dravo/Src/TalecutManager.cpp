/*
 * Answers Talecut requests from values that a test sets, and logs calls so that the test can check
 * them. The manager comes from one shared singleton holder, while the answers and the list of
 * marked projects sit in a separate state object, so deleting the manager leaves them alone.
 * Sections and operations are small objects handed out by reference. ResetTalecut puts both the
 * holder and the state back to their start.
 */
#include "Dravo/TalecutManager.h"

#include <mutex>

#include "Dravo/Testing/CallLog.h"
#include "StandInSingleton.h"

namespace Dravo {

using qelcore::classref::MakeRef;
using qelcore::classref::UnknownImpl;

namespace {

struct StandInState {
    std::recursive_mutex mutex;
    Testing::TalecutAnswers answers;
    // Holds references, so a marked project stays alive until it is unmarked or the list is
    // cleared. SetIsTalecutProject is the one place that adds, and it keeps out nulls and
    // duplicates.
    std::vector<BE::Ref<BE::IProject>> storyProjects;
};
StandInState& TheStandInState() {
    static StandInState state;
    return state;
}

class SectionClip final : public UnknownImpl<TalecutSectionClip> {
public:
    explicit SectionClip(bool title) : mTitle(title) {}
    bool IsTitleClip() const override { return mTitle; }

private:
    bool mTitle;
};

class StandInSection final : public UnknownImpl<TalecutSection> {
public:
    explicit StandInSection(std::vector<BE::Ref<TalecutSectionClip>> clips) : mClips(std::move(clips)) {}
    std::vector<BE::Ref<TalecutSectionClip>> GetClips() const override { return mClips; }

private:
    std::vector<BE::Ref<TalecutSectionClip>> mClips;
};

class ProcessOperation final : public UnknownImpl<ITalecutProcessStoryOperation> {
public:
    bool Run() override {
        Testing::RecordCall("TalecutProcessStoryOperation::Run");
        // Looked up when the operation runs, so a test may still change processResult after the
        // operation was created.
        return TheStandInState().answers.processResult;
    }
};

class StandInManager final : public UnknownImpl<TalecutManager> {
public:
    void Initialize() override { Testing::RecordCall("TalecutManager::Initialize"); }
    void DeInitialize() override { Testing::RecordCall("TalecutManager::DeInitialize"); }
    bool AnalyzeClips() override {
        Testing::RecordCall("TalecutManager::AnalyzeClips");
        return TheStandInState().answers.analyzeClips;
    }
    BE::Ref<ITalecutProcessStoryOperation> CreateProcessTalecutOperation() override {
        // The temporary from MakeRef lives to the end of the full expression, so the new Ref holds
        // the object before the temporary lets go of it.
        return BE::Ref<ITalecutProcessStoryOperation>(MakeRef<ProcessOperation>().get());
    }
    std::vector<BE::Ref<TalecutSection>> GetStorySections() const override {
        return TheStandInState().answers.sections;
    }
    std::vector<PlatformString> GetRunningStoriesList() const override {
        return TheStandInState().answers.runningStories;
    }
    void SetWorkFlowState(bool on) override {
        // Kept in the manager and not in the shared state, so a manager made after DeleteInstance
        // starts again with false.
        mWorkflow = on;
        Testing::RecordCall(std::string("TalecutManager::SetWorkFlowState(") + (on ? "true)" : "false)"));
    }
    bool GetWorkFlowState() const override { return mWorkflow; }
    void LogStoryDuration() override { Testing::RecordCall("TalecutManager::LogStoryDuration"); }

private:
    bool mWorkflow = false;
};

Detail::StandInSingleton<TalecutManager, StandInManager>& StandInSingle() {
    static Detail::StandInSingleton<TalecutManager, StandInManager> single;
    return single;
}

}  // namespace

const qelcore::utility::Guid& TalecutSectionClip::GetIID() {
    static const qelcore::utility::Guid id("{1E7C4A92-5B08-4D63-9F2A-C6B13E8D7045}");
    return id;
}
const qelcore::utility::Guid& TalecutSection::GetIID() {
    static const qelcore::utility::Guid id("{4A90D3E6-2C17-4B8E-A05F-93D7E2C61B28}");
    return id;
}
const qelcore::utility::Guid& ITalecutProcessStoryOperation::GetIID() {
    static const qelcore::utility::Guid id("{D6B2871F-9E34-4C05-B7A1-5F08C3E94D12}");
    return id;
}
const qelcore::utility::Guid& TalecutManager::GetIID() {
    static const qelcore::utility::Guid id("{72F3C0A8-B16D-4E59-8C24-A1E7D95B3F60}");
    return id;
}

BE::Ref<TalecutSectionClip> TalecutSectionClip::Create(bool isTitle) {
    return BE::Ref<TalecutSectionClip>(MakeRef<SectionClip>(isTitle).get());
}
BE::Ref<TalecutSection> TalecutSection::Create(std::vector<BE::Ref<TalecutSectionClip>> clips) {
    return BE::Ref<TalecutSection>(MakeRef<StandInSection>(std::move(clips)).get());
}

BE::Ref<TalecutManager> TalecutManager::Instance() { return StandInSingle().Get(); }
// Drops only the holder's reference: a caller that still has one keeps the old manager, and the
// next Instance call makes a new one unless the manager is set absent.
void TalecutManager::DeleteInstance() {
    Testing::RecordCall("TalecutManager::DeleteInstance");
    StandInSingle().Delete();
}

bool TalecutManager::IsTalecutProject(const BE::Ref<BE::IProject>& project) {
    auto& s = TheStandInState();
    std::lock_guard lock(s.mutex);
    // A null project gives false, whatever the list holds.
    for (const auto& p : s.storyProjects)
        if (p == project) return static_cast<bool>(project);
    return false;
}

void TalecutManager::SetIsTalecutProject(const BE::Ref<BE::IProject>& project, bool isTalecut) {
    if (!project) return;
    auto& s = TheStandInState();
    std::lock_guard lock(s.mutex);
    // Removing first keeps the list free of duplicates: marking a project twice leaves one entry,
    // and passing false just removes it.
    std::erase_if(s.storyProjects, [&](const auto& p) { return p == project; });
    if (isTalecut) s.storyProjects.push_back(project);
}

namespace Testing {
TalecutAnswers& GetTalecutAnswers() { return TheStandInState().answers; }
void SetTalecutManagerAbsent(bool absent) { StandInSingle().SetAbsent(absent); }
void ResetTalecut() {
    StandInSingle().Reset();
    auto& s = TheStandInState();
    std::lock_guard lock(s.mutex);
    // Assigned in place, so a reference from GetTalecutAnswers stays valid and now sees the
    // defaults.
    s.answers = {};
    s.storyProjects.clear();
}
}  // namespace Testing

}  // namespace Dravo
