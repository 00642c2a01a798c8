#pragma once
// The storyboard's answers to status questions that read nothing but the
// sequence and its selection, or the storyboard's cells with them. The menus
// and the command chain ask them many times between edits, each a walk over
// every selected clip or every cell of a row; kept while nothing they read
// has changed, they cost a look-up.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "BE/ISequence.h"
#include "BE/ModelChanges.h"

namespace StoryrailBay {

enum class ModelQuestion : std::uint8_t {
    kCanApplyFades,
    kFadedIn,
    kFadedOut,
    kCanRotate,
    kHasAudio,
    kEffectsMask,
    kHasTrimwiseResults,
    kDefaultTransition,
    kHasTrimwiseClips,
    kRemovableAudioEffects,
    kRemovableVideoEffects,
    kRemovableEffects,
    kDiscMarkers,
    // Read from the cells: an item of the title or audio row is selected; a
    // transition of the video row is.
    kOtherRowSelected,
    kTransitionSelected,
    kCount
};

// What an answer was worked out from besides the model's change count.
struct ModelStatusSources {
    BE::Ref<BE::ISequence> sequence;
    // The cells' generation: the cells are rebuilt some time after the model
    // changes, without the count moving again.
    std::uint64_t cells = 0;
    // The selected gap, which the view holds and the model does not.
    std::shared_ptr<const void> gap;
};

class ModelStatusCache {
public:
    // The answer kept for the question when neither the model nor its other
    // sources changed since; otherwise what `work` answers now, kept.
    template <class Work>
    bool Answer(ModelQuestion question, const ModelStatusSources& sources, Work&& work) {
        Refresh(sources);
        auto& kept = mAnswers[static_cast<std::size_t>(question)];
        if (!kept) kept = static_cast<bool>(work());
        return *kept;
    }

private:
    // Drops every answer when anything they were read from changed.
    void Refresh(const ModelStatusSources& sources) {
        const std::uint64_t count = BE::ModelChangeCount();
        if (count == mChangeCount && sources.sequence.get() == mSources.sequence.get() &&
            sources.cells == mSources.cells && sources.gap == mSources.gap)
            return;
        mAnswers = {};
        mChangeCount = count;
        // Held, so a sequence or gap made later at the same address is not
        // taken for the one asked about.
        mSources = sources;
    }

    std::uint64_t mChangeCount = 0;
    ModelStatusSources mSources;
    std::array<std::optional<bool>, static_cast<std::size_t>(ModelQuestion::kCount)> mAnswers{};
};

}  // namespace StoryrailBay
