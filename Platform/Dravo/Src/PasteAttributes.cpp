/*
 * Pastes attributes from the clipboard's clips onto the selected clips. One paste action per
 * matching target is gathered in a compound, which then runs as a single named action on the
 * sequence.
 */
#include <algorithm>

#include "BE/IClip.h"
#include "BE/ISelection.h"
#include "BE/ITrackItem.h"
#include "Dravo/Dravo.h"
#include "Dravo/Sequence.h"
#include "ItemQueries.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"

namespace Dravo {

using Dravo::internal::ChainOf;

using BE::Ref;

namespace {
inline constexpr BE::ActionKind kAction_PasteAttributes = 43;

std::vector<Ref<BE::ITrackItem>> Clips(const Ref<BE::ITrackItemSelection>& selection) {
    std::vector<Ref<BE::ITrackItem>> out;
    if (Ref<BE::ITrackItemGroup> group{selection})
        for (const auto& item : group->GetAllItems())
            if (item->GetType() == BE::kTrackItemType_Clip) out.push_back(item);
    return out;
}

}  // namespace

bool Sequence::CanPasteAttributes() const {
    // The sequence is tested first because its selection is read through it. Media types are not
    // compared here, so true does not promise that a pair will match.
    return mSequence && !Clips(GetClipboardTrackItemSelection()).empty() &&
           !Clips(mSequence->GetCurrentSelection()).empty();
}

bool Sequence::PasteAttributes() {
    if (!CanPasteAttributes()) return false;
    const auto sources = Clips(GetClipboardTrackItemSelection());
    Ref<BE::ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(BE::kCompoundActionClassID)};
    for (const auto& target : Clips(mSequence->GetCurrentSelection())) {
        // The first source of the target's media type wins: with video A, audio B and video C
        // copied, video targets take from A, audio targets from B, and C goes unused.
        const auto source = std::find_if(sources.begin(), sources.end(),
                                         [&](const auto& s) { return s->GetMediaType() == target->GetMediaType(); });
        auto chain = ChainOf(target);
        if (source != sources.end() && chain) compound->AddAction(chain->CreatePasteAttributesAction(ChainOf(*source)));
    }
    // Reached with nothing to do when, for example, only video was copied and only audio is
    // selected.
    if (compound->IsEmpty()) return false;
    return ExecuteAction(
        Ref<BE::IExecutor>{mSequence}, Ref<BE::IAction>{compound}, kAction_PasteAttributes,
        qelcore::config::Localizer::Get()->Localize("$$$/Dravo/DravoPasteAttributesActionName=Paste Attributes"));
}

}  // namespace Dravo
