#pragma once
// Who each guided edit is, in one row: the command that starts it, the class
// the factory makes, the usage action its start records, its step ids, the
// help pages of its steps and its card in the catalogue. Registration, the
// help link, the catalogue and the edits' starts all read these rows; adding
// an edit adds one row here.
#include <cstdint>
#include <span>

#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEUsageActions.h"
#include "Dravo/HelpCenter.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"

namespace GEW {

// The steps first to last open the page.
struct HelpRange {
    GE::Steps::StepID first;
    GE::Steps::StepID last;
    Dravo::HelpPageID page;
};

// A card of the catalogue; offered unless the debug switch of the name
// (when there is one) is off.
struct CatalogueCard {
    std::int32_t category;
    const char* titleKey;
    const char* descriptionKey;
    const char* thumbnail;
    const char* switchName;
};

struct EditDescription {
    // 0 for the children, which no command starts.
    std::int32_t commandID;
    const qelcore::utility::Guid* classID;
    const char* classIDName;
    const char* className;
    qelcore::classref::InterfaceRef<> (*create)();
    // 0 for the children, which record none.
    GE::UsageActions::UsageAction usage;
    GE::Steps::StepSpan span;
    std::span<const HelpRange> helpPages;
    // Null for the children, which have no card.
    const CatalogueCard* card;
};

// One object with one reference, handed over as its identity. What the
// constructor throws passes on (the memory is given back by new itself).
template <class C>
qelcore::classref::InterfaceRef<> CreateCounted() {
    auto* object = new C();
    qelcore::classref::InterfaceRef<> made(object->GetUnknown());
    if (!made) throw qelcore::classref::InterfaceNotFoundException();
    return made;
}

// Every guided edit, the two children included: the catalogue's cards in
// their order within each category, then the children.
std::span<const EditDescription> EditDescriptions();
// The row of the command id, or null (0 and the category commands name none).
const EditDescription* DescriptionOf(std::int32_t commandID);
// The usage action of the edit the command starts; 0 for none.
GE::UsageActions::UsageAction UsageOf(std::int32_t commandID);

}  // namespace GEW
