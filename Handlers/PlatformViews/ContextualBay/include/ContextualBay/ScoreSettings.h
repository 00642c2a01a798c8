#pragma once
// A score's settings. Intensity runs from Mellow (0) to Intense (100); a
// score of the stand-in catalogue has no parts to thin out or add, so its
// intensity is how far forward it plays: Mellow a quarter of its level, the
// middle (as it comes) its own level, Intense twice it. Fit Entire Video
// composes it anew to span the whole video, from its start to its end (the
// movie no longer for it), on a track where it lies over none of the
// pictures' own sound; without it, it lasts its own length again (the
// catalogue's) where it starts. Each change is one undo step.
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelmediatypes/TickTime.h"

namespace ContextualBay {

bool IsScore(const BE::Ref<BE::ITrackItem>& item);

inline constexpr int kIntensityMellow = 0;
inline constexpr int kIntensityAsComposed = 50;
inline constexpr int kIntensityIntense = 100;
int ScoreIntensity(const BE::Ref<BE::ITrackItem>& score);
// "Score Intensity"; false when nothing changed.
bool SetScoreIntensity(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& score, int intensity);

// Where the video ends (its length): the end of the last clip of the video
// tracks.
qelmediatypes::TickTime VideoEnd(const BE::Ref<BE::ISequence>& sequence);
// The score spans the video, from its start to its end.
bool IsScoreFitted(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& score);
// "Fit Score to Video", or back to its own length "Score Length"; false with
// nothing changed when it cannot (no video, every audio track holding the
// pictures' sound there, a score the catalogue cannot give).
bool FitScore(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& score, bool fit);

}  // namespace ContextualBay
