#pragma once
// The storyboard's answers to status questions that read nothing but the
// sequence and its selection. The menus and the command chain ask them many
// times between edits, each a walk over every selected clip; kept while the
// model's change count stands still, they cost a look-up.
#include <array>
#include <cstddef>
#include <cstdint>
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
    kCount
};

class ModelStatusCache {
public:
    // The answer kept for the question about the sequence when the model has
    // not changed since; otherwise what `work` answers now, kept.
    template <class Work>
    bool Answer(ModelQuestion question, const BE::Ref<BE::ISequence>& sequence, Work&& work) {
        Refresh(sequence);
        auto& kept = mAnswers[static_cast<std::size_t>(question)];
        if (!kept) kept = static_cast<bool>(work());
        return *kept;
    }

private:
    // Drops every answer when the model or the sequence asked about changed.
    void Refresh(const BE::Ref<BE::ISequence>& sequence) {
        const std::uint64_t count = BE::ModelChangeCount();
        if (count == mChangeCount && sequence.get() == mSequence.get()) return;
        mAnswers = {};
        mChangeCount = count;
        mSequence = sequence;
    }

    std::uint64_t mChangeCount = 0;
    // Held, so a sequence made later at the same address is not taken for it.
    BE::Ref<BE::ISequence> mSequence;
    std::array<std::optional<bool>, static_cast<std::size_t>(ModelQuestion::kCount)> mAnswers{};
};

}  // namespace StoryrailBay
