#include "ProjectBay/MediaImporter.h"

#include <filesystem>

#include "BE/IBinItems.h"
#include "BE/ISelection.h"
#include "BE/MediaFactory.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceActions.h"
#include "Tesk/Import.h"
#include "Tesk/ImportRefusals.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace ProjectBay {

void MediaImporter::Start(const std::vector<qelcore::utility::PlatformString>& paths) {
    mPaths = Tesk::GetAllPossiblePaths(paths);
    mNext = 0;
    mImported.clear();
    mFailures.clear();
}

bool MediaImporter::Step(std::chrono::milliseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    do {
        if (!IsRunning()) return false;
        ImportOne(mPaths[mNext++]);
    } while (std::chrono::steady_clock::now() < until);
    return IsRunning();
}

void MediaImporter::Cancel() { mPaths.resize(mNext); }

void MediaImporter::ImportOne(const qelcore::utility::PlatformString& path) {
    std::string reason = Tesk::RefusalReasonOnDisk(path);
    BE::Ref<BE::IMasterClip> clip;
    if (reason.empty()) clip = Tesk::ImportFile(path, reason);
    if (!clip) {
        mFailures.push_back({path, reason.empty() ? "it could not be imported" : reason});
        return;
    }
    const auto project = Dravo::GetProject();
    if (!project) {
        mFailures.push_back({path, "no project is open"});
        return;
    }
    if (!Dravo::Project(project).FindMasterClip(clip, true)) {
        if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false))
            Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), {item}, false,
                                                             false);
    }
    mImported.push_back(clip);
}

bool PlaceAtSequenceEnd(const std::vector<BE::Ref<BE::IMasterClip>>& clips) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    // Pictures first, then sounds: a sound goes on the audio track after the
    // pictures it came with, not between them.
    std::vector<BE::Ref<BE::IMasterClip>> placed, sounds;
    for (const auto& clip : clips)
        if (clip && clip->HasMediaType(BE::kMediaType_Video))
            placed.push_back(clip);
        else if (clip && clip->HasMediaType(BE::kMediaType_Audio))
            sounds.push_back(clip);
    placed.insert(placed.end(), sounds.begin(), sounds.end());
    if (placed.empty()) return false;
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    const auto rate = group ? group->GetFrameRate() : sequence->GetVideoFrameRate();
    const auto sources = qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(placed, rate, BE::Ref<>(sources), true,
                                                                          true, sequence, false);
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    if (!selection || !items || items->GetItemCount() == 0) return false;
    const BE::Ref<BE::ISequenceEditor> editor{sequence};
    if (!editor) return false;
    const auto end = sequence->GetEnd().AlignToFrame(rate);
    bool overwriteCheck = true;
    if (editor->CanAddItems(selection, end, 0, 0, BE::kMediaType_Any, &overwriteCheck) != BE::kAddItems_OK) return false;
    return Dravo::SequenceActions::AddItems(sequence, selection, end, 0, 0, true, true, false, true, false, {}, false,
                                            false, {}, false, false) == 0;
}

}  // namespace ProjectBay
