#pragma once
// Bringing files into the open project, a few at a time so that the UI
// loop runs between them: folders are expanded (Tesk::GetAllPossiblePaths),
// each file goes through the platform's import (Tesk::ImportFile) and into
// the project's bin. What failed keeps its path and the reason in words.
#include <chrono>
#include <cstddef>
#include <vector>

#include "BE/IMasterClip.h"
#include "Tesk/ImportRefusals.h"
#include "qelcore/utility/PlatformString.h"

namespace ProjectBay {

class MediaImporter {
public:
    // Replaces any import under way by one of these paths (files or folders).
    void Start(const std::vector<qelcore::utility::PlatformString>& paths);
    // Imports files until the budget is spent (at least one); false when
    // nothing is left.
    bool Step(std::chrono::milliseconds budget);
    // Stops; what was imported stays in the project.
    void Cancel();

    bool IsRunning() const { return mNext < mPaths.size(); }
    std::size_t GetDone() const { return mNext; }
    std::size_t GetTotal() const { return mPaths.size(); }
    const std::vector<BE::Ref<BE::IMasterClip>>& GetImported() const { return mImported; }
    const std::vector<Tesk::ImportRefusal>& GetFailures() const { return mFailures; }

private:
    void ImportOne(const qelcore::utility::PlatformString& path);

    std::vector<qelcore::utility::PlatformString> mPaths;
    std::size_t mNext = 0;
    std::vector<BE::Ref<BE::IMasterClip>> mImported;
    std::vector<Tesk::ImportRefusal> mFailures;
};

// Puts the clips into the active sequence, as one undo step: those with
// pictures after the last picture of its first video track (their sound
// beside them); the sounds under the movie on its music track (the
// storyboard's audio row), from the playhead while it stands in the movie,
// else from the start, one after another in the room free of music, each
// cut at the next music and at the pictures' end, so a sound adds no black
// to the movie (a sound that finds no room stays in the bin). False when
// there is no sequence or nothing was placed.
bool PlaceImported(const std::vector<BE::Ref<BE::IMasterClip>>& clips);

}  // namespace ProjectBay
