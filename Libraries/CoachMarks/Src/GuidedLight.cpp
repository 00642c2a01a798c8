/*
 * Hands a light to the coach marks manager, if there is one.
 */
#include "CoachMarks/GuidedLight.h"

#include "CoachMarks/CoachMarksManager.h"

namespace GE {

void GuidedLight::KeepUntilTheStepEnds() {
    if (const auto manager = CoachMarksManager::Instance()) manager->KeepLight(*this);
}

}  // namespace GE
