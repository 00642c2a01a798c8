/*
 * Builds the analytics name of a guided-edit step from its numeric id. A table entry pairs one
 * edit's prefix with its run of step names, and Find picks the entry whose id range holds the
 * step. Steps of an edit itself and steps of a child workflow live in separate tables, and the
 * caller's insideChild flag chooses between them. Child names also carry the current workflow's
 * name in front.
 */
#include "Coachline/StepAnalyticsNames.h"

#include <span>
#include <string>
#include <string_view>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "qelcore/utility/UTF.h"

namespace GEW {

namespace {

namespace S = GE::Steps;

struct EditNames {
    std::string_view prefix;
    std::span<const S::StepName> names;
};

// Deduces N from the array, so the span covers the whole name table and holds at least one entry,
// which Find needs for front().
template <std::size_t N>
constexpr EditNames Names(std::string_view prefix, const S::StepName (&names)[N]) {
    return {prefix, std::span<const S::StepName>(names, N)};
}

constexpr EditNames kOwnSteps[] = {
    Names(S::AddTransition::kAnalyticsPrefix, S::AddTransition::kAnalyticsNames),
    Names(S::AdjustColorContrast::kAnalyticsPrefix, S::AdjustColorContrast::kAnalyticsNames),
    Names(S::GettingStarted::kAnalyticsPrefix, S::GettingStarted::kAnalyticsNames),
    Names(S::AddNarration::kAnalyticsPrefix, S::AddNarration::kAnalyticsNames),
    Names(S::AddTitle::kAnalyticsPrefix, S::AddTitle::kAnalyticsNames),
    Names(S::AddPip::kAnalyticsPrefix, S::AddPip::kAnalyticsNames),
    Names(S::TrimClips::kAnalyticsPrefix, S::TrimClips::kAnalyticsNames),
    Names(S::AddScore::kAnalyticsPrefix, S::AddScore::kAnalyticsNames),
    Names(S::AnimateGraphics::kAnalyticsPrefix, S::AnimateGraphics::kAnalyticsNames),
    Names(S::VideoTitle::kAnalyticsPrefix, S::VideoTitle::kAnalyticsNames),
    Names(S::EffectMask::kAnalyticsPrefix, S::EffectMask::kAnalyticsNames),
    Names(S::ColorPop::kAnalyticsPrefix, S::ColorPop::kAnalyticsNames),
    Names(S::SloMo::kAnalyticsPrefix, S::SloMo::kAnalyticsNames),
    Names(S::AdjustmentLayer::kAnalyticsPrefix, S::AdjustmentLayer::kAnalyticsNames),
    Names(S::MTFreezeFrame::kAnalyticsPrefix, S::MTFreezeFrame::kAnalyticsNames),
    Names(S::SocialPostable::kAnalyticsPrefix, S::SocialPostable::kAnalyticsNames),
    Names(S::BounceBack::kAnalyticsPrefix, S::BounceBack::kAnalyticsNames),
    Names(S::ActionCam::kAnalyticsPrefix, S::ActionCam::kAnalyticsNames),
    Names(S::GlassPan::kAnalyticsPrefix, S::GlassPan::kAnalyticsNames),
    Names(S::LumaKeyTransition::kAnalyticsPrefix, S::LumaKeyTransition::kAnalyticsNames),
    Names(S::SkyReplacement::kAnalyticsPrefix, S::SkyReplacement::kAnalyticsNames),
    Names(S::BackgroundFade::kAnalyticsPrefix, S::BackgroundFade::kAnalyticsNames),
    Names(S::Timelapse::kAnalyticsPrefix, S::Timelapse::kAnalyticsNames),
};

constexpr EditNames kChildSteps[] = {
    Names(S::AddSortedMedia::kAnalyticsPrefix, S::AddSortedMedia::kAnalyticsNames),
    Names(S::AddMedia::kAnalyticsPrefix, S::AddMedia::kAnalyticsNames),
};

// The first entry whose range holds the step wins; a step in no range gives an empty string.
std::string Find(std::span<const EditNames> table, std::uint32_t step) {
    for (const auto& edit : table) {
        // Each edit's names run on from its first id with no gap.
        const S::StepID first = edit.names.front().id;
        // The lower bound is tested first because the unsigned subtraction would wrap for a
        // smaller step. With a first id of 100 and 5 names, 104 gives index 4, while 105 gives 5
        // and moves on.
        if (step < first || step - first >= edit.names.size()) continue;
        const S::StepName& name = edit.names[step - first];
        return std::string(edit.prefix) + std::string(name.part);
    }
    return {};
}

}  // namespace

qelcore::utility::PlatformString GetStepAnalyticsName(std::uint32_t step, bool insideChild) {
    if (!insideChild) return qelcore::utility::UTF8to16(Find(kOwnSteps, step));
    std::string workflow;
    if (auto manager = GE::CoachMarksManager::Instance())
        if (const char* name = manager->GetCurrentWorkflowName()) workflow = name;
    // The underscore is added even if the workflow name or the step name is empty.
    return qelcore::utility::UTF8to16(workflow + "_" + Find(kChildSteps, step));
}

}  // namespace GEW
