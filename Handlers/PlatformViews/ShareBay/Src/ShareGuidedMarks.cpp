#include "ShareBay/ShareControls.h"

#include <array>
#include <cctype>
#include <cstddef>

#include "CoachMarks/GEStepIDs.h"
#include "Kasp/Language.h"
#include "qelcore/utility/UTF.h"

namespace ShareBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

// Choosing the lit destination, or starting a save where Save (Begin Share)
// is lit, finishes the step. Next chooses the lit destination; only the user
// starts a save.
constexpr GE::GuidedMark kExportMarks[] = {
    {Steps::GettingStarted::kOpenPublishPanel, GuidedReaction::kPointUntilUsed, kControl_LocalComputer, GE::kArrowLeft,
     GE::GuidedNext::kClick},
    {Steps::GettingStarted::kSaveToLocalComputer, GuidedReaction::kPointUntilUsed, kControl_Save, GE::kArrowDown},
    {Steps::BounceBack::kOpenPublishPanel, GuidedReaction::kPointUntilUsed, kControl_AnimatedGIF, GE::kArrowLeft,
     GE::GuidedNext::kClick},
    {Steps::BounceBack::kStartExport, GuidedReaction::kPointUntilUsed, kControl_Save, GE::kArrowDown},
};

// The social post's export steps, by where its variant sends the clip.
constexpr GE::GuidedMark kPostLocallyMarks[] = {
    {Steps::SocialPostable::kOpenPublishPanel, GuidedReaction::kPointUntilUsed, kControl_LocalComputer,
     GE::kArrowLeft, GE::GuidedNext::kClick},
    {Steps::SocialPostable::kWebSharing, GuidedReaction::kPointUntilUsed, kControl_Save, GE::kArrowDown},
};
constexpr GE::GuidedMark kPostOnlineMarks[] = {
    {Steps::SocialPostable::kOpenPublishPanel, GuidedReaction::kPointUntilUsed, kControl_Online, GE::kArrowLeft,
     GE::GuidedNext::kClick},
    {Steps::SocialPostable::kWebSharing, GuidedReaction::kPointUntilUsed, kControl_BeginShare, GE::kArrowDown},
};

template <std::size_t A, std::size_t B>
constexpr std::array<GE::GuidedMark, A + B> Joined(const GE::GuidedMark (&first)[A],
                                                   const GE::GuidedMark (&second)[B]) {
    std::array<GE::GuidedMark, A + B> joined{};
    for (std::size_t i = 0; i < A; ++i) joined[i] = first[i];
    for (std::size_t i = 0; i < B; ++i) joined[A + i] = second[i];
    return joined;
}
constexpr auto kShareMarksPostingLocally = Joined(kExportMarks, kPostLocallyMarks);
constexpr auto kShareMarksPostingOnline = Joined(kExportMarks, kPostOnlineMarks);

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
// steps ask for the online destination.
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

std::span<const GE::GuidedMark> ShareGuidedMarks() {
    if (PostsToThisComputer()) return kShareMarksPostingLocally;
    return kShareMarksPostingOnline;
}

std::span<const BaySupport::ToolSteps> ShareToolSteps() { return kShareToolSteps; }

bool ClosesAtGuidedStep(GE::Steps::StepID step) {
    for (const BaySupport::ToolSteps& edit : kShareToolSteps)
        if (step == edit.after) return true;
    return false;
}

}  // namespace ShareBay
