#pragma once
// The story (Talecut) manager: whether a project is a story project, the
// story's sections and the processing of its clips. The story tool is
// outside this system; its answers are settable (Testing).
#include <vector>

#include "BE/IProject.h"

namespace Dravo {

using qelcore::utility::PlatformString;

class TalecutSectionClip : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    static BE::Ref<TalecutSectionClip> Create(bool isTitle);
    virtual bool IsTitleClip() const = 0;
};

class TalecutSection : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    static BE::Ref<TalecutSection> Create(std::vector<BE::Ref<TalecutSectionClip>> clips);
    // An entry may be empty.
    virtual std::vector<BE::Ref<TalecutSectionClip>> GetClips() const = 0;
};

// The long-running processing of a story (run under a progress dialog).
class ITalecutProcessStoryOperation : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // False when it failed or was cancelled.
    virtual bool Run() = 0;
};

class TalecutManager : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // Made on first request; empty while made absent.
    static BE::Ref<TalecutManager> Instance();
    static void DeleteInstance();
    static bool IsTalecutProject(const BE::Ref<BE::IProject>& project);
    static void SetIsTalecutProject(const BE::Ref<BE::IProject>& project, bool isTalecut);

    virtual void Initialize() = 0;
    virtual void DeInitialize() = 0;
    // True when the clips still need analysis (the caller then stops).
    virtual bool AnalyzeClips() = 0;
    virtual BE::Ref<ITalecutProcessStoryOperation> CreateProcessTalecutOperation() = 0;
    virtual std::vector<BE::Ref<TalecutSection>> GetStorySections() const = 0;
    virtual std::vector<PlatformString> GetRunningStoriesList() const = 0;
    virtual void SetWorkFlowState(bool on) = 0;
    virtual bool GetWorkFlowState() const = 0;
    virtual void LogStoryDuration() = 0;
};

namespace Testing {
struct TalecutAnswers {
    bool analyzeClips = false;
    bool processResult = true;
    std::vector<BE::Ref<TalecutSection>> sections;
    std::vector<PlatformString> runningStories;
};
TalecutAnswers& GetTalecutAnswers();
void SetTalecutManagerAbsent(bool absent);
void ResetTalecut();
}  // namespace Testing

}  // namespace Dravo
