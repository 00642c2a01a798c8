#include "ShareBay/ShareControls.h"

#include <cctype>

#include "CoachMarks/GEStepIDs.h"
#include "Kasp/Language.h"
#include "qelcore/utility/UTF.h"

namespace ShareBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

// Choosing the lit destination, or starting a save where Save is lit,
// finishes the step. Next chooses the lit destination; only the user starts
// a save.
constexpr GE::GuidedMark kShareMarks[] = {
    {Steps::GettingStarted::kOpenPublishPanel, GuidedReaction::kPointUntilUsed, kControl_LocalComputer, GE::kArrowLeft,
     GE::GuidedNext::kClick},
    {Steps::GettingStarted::kSaveToLocalComputer, GuidedReaction::kPointUntilUsed, kControl_Save, GE::kArrowDown},
    {Steps::BounceBack::kOpenPublishPanel, GuidedReaction::kPointUntilUsed, kControl_AnimatedGIF, GE::kArrowLeft,
     GE::GuidedNext::kClick},
    {Steps::BounceBack::kStartExport, GuidedReaction::kPointUntilUsed, kControl_Save, GE::kArrowDown},
    {Steps::SocialPostable::kOpenPublishPanel, GuidedReaction::kPointUntilUsed, kControl_LocalComputer,
     GE::kArrowLeft, GE::GuidedNext::kClick},
    {Steps::SocialPostable::kWebSharing, GuidedReaction::kPointUntilUsed, kControl_Save, GE::kArrowDown},
};

constexpr BaySupport::ToolSteps kShareToolSteps[] = {
    {{Steps::GettingStarted::kOpenPublishPanel, Steps::GettingStarted::kSaveToLocalComputer},
     Steps::GettingStarted::kHighlightPublishPanel, Steps::GettingStarted::kDone},
    {{Steps::BounceBack::kOpenPublishPanel, Steps::BounceBack::kStartExport}, Steps::BounceBack::kExportToAnimated,
     Steps::BounceBack::kDone},
    {{Steps::SocialPostable::kOpenPublishPanel, Steps::SocialPostable::kWebSharing},
     Steps::SocialPostable::kEnablePublishPanel, Steps::SocialPostable::kDone},
};

// The social post exports to this computer only where the user interface is
// in Chinese (China), as the edit's own texts say; elsewhere its export
// steps ask for an online service this page does not offer.
bool PostsToThisComputer() { return Kasp::GetLanguageString() == u"zh_CN"; }

struct KnownDestination {
    const char* subDestinationID;
    const char* name;
};

// The export plug-ins' sub-destinations that guided edits send the user to.
constexpr KnownDestination kKnownDestinations[] = {
    {"B20D539B-EF0E-43D4-AA07-30EA54D96651", kControl_LocalComputer},
    {"58FA5139-96E7-47BC-B0B9-DE3C6E88414A", kControl_AnimatedGIF},
};

// Ids compare without their braces and case.
std::string PlainID(const qelcore::utility::PlatformString& id) {
    std::string plain;
    for (const char c : qelcore::utility::UTF16to8(id))
        if (c != '{' && c != '}') plain += char(std::toupper(static_cast<unsigned char>(c)));
    return plain;
}
}  // namespace

const char* GuidedDestinationName(const qelcore::utility::PlatformString& subDestinationID) {
    const std::string plain = PlainID(subDestinationID);
    for (const auto& known : kKnownDestinations)
        if (plain == known.subDestinationID) return known.name;
    return "";
}

std::span<const GE::GuidedMark> ShareGuidedMarks() { return kShareMarks; }

GE::Steps::StepID ServedGuidedStep(GE::Steps::StepID step) {
    const bool postStep = step == Steps::SocialPostable::kOpenPublishPanel || step == Steps::SocialPostable::kWebSharing;
    return postStep && !PostsToThisComputer() ? 0 : step;
}

std::span<const BaySupport::ToolSteps> ShareToolSteps() { return kShareToolSteps; }

bool ClosesAtGuidedStep(GE::Steps::StepID step) {
    for (const BaySupport::ToolSteps& edit : kShareToolSteps)
        if (step == edit.after) return true;
    return false;
}

}  // namespace ShareBay
