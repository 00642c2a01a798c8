/*
 * Puts a recorded file on a sequence's narration track and chooses a folder from the open
 * project's location. Placement goes from cheap checks to lasting changes: the track is found and
 * tested for a lock, the file imported, the fit tested, and only then are the project and the
 * sequence changed. Each refusal returns an empty clip, with the cause left to the reason string.
 */
#include "NarrationBay/NarrationPlacement.h"

#include <vector>

#include "BE/IBinItems.h"
#include "BE/IProject.h"
#include "BE/ISelection.h"
#include "BE/MediaFactory.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/SequenceActions.h"
#include "Tesk/Import.h"
#include "Win/ShellFolders.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace NarrationBay {

namespace {

// The recording joins the project's assets (not an edit of its own).
void AddToProject(const BE::Ref<BE::IMasterClip>& clip) {
    const auto project = Dravo::GetProject();
    // A clip the project already holds gets no second item.
    if (!project || !clip || Dravo::Project(project).FindMasterClip(clip, true)) return;
    if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false))
        Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), {item}, false, false);
}

}  // namespace

BE::Ref<BE::IMasterClip> PlaceNarration(const BE::Ref<BE::ISequence>& sequence, const std::filesystem::path& file,
                                        qelmediatypes::TickTime at, std::string& reason) {
    const BE::Ref<BE::ISequenceEditor> editor{sequence};
    const auto track = Dravo::SequenceActions::GetNarrationTrack(sequence);
    const BE::Ref<BE::ITrack> trackInfo{track};
    if (!editor || !trackInfo) {
        reason = "The movie has no narration track.";
        return {};
    }
    if (trackInfo->IsLocked()) {
        reason = "The narration track is locked.";
        return {};
    }
    // The importer is handed reason to fill, so a failed import returns without setting a text
    // here.
    const auto clip = Tesk::ImportFile(qelcore::utility::UTF8to16(file.string()), reason);
    if (!clip) return {};
    const auto sources = qelcore::classref::CreateClassInstanceRef<BE::ISourceFactory>(BE::kSourceFactoryClassID);
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{clip}, sequence->GetVideoFrameRate(), BE::Ref<>(sources), true, true,
        sequence, false);
    bool overwriteCheck = true;
    // Asks about the same time and track index that AddItems uses below, before anything joins the
    // project.
    if (!selection || editor->CanAddItems(selection, at, 0, trackInfo->GetIndex(), BE::kMediaType_Any,
                                          &overwriteCheck) != BE::kAddItems_OK) {
        reason = "The narration does not fit on the narration track there.";
        return {};
    }
    // Comes after the fit test, so a refused recording adds no asset; if AddItems then fails, the
    // asset stays in the project.
    AddToProject(clip);
    if (Dravo::SequenceActions::AddItems(sequence, selection, at, 0, trackInfo->GetIndex(), true, true, true, true,
                                         false, {}, false, false, {}, false, false) != 0) {
        reason = "The narration could not be placed on the narration track.";
        return {};
    }
    return clip;
}

std::filesystem::path NarrationFolder() {
    if (const auto project = Dravo::GetProject()) {
        // A project at /clips/trip.x gives /clips if that directory exists; an unsaved project or
        // a bare file name falls through to the documents folder.
        const std::filesystem::path saved = qelcore::utility::UTF16to8(project->GetProjectPath());
        if (!saved.empty() && saved.has_parent_path() && std::filesystem::is_directory(saved.parent_path()))
            return saved.parent_path();
    }
    char16_t documents[MAX_PATH + 1] = {};
    // TRUE has the folder created when it is missing; if the call fails, the caller gets an empty
    // path.
    if (SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, TRUE))
        return qelcore::utility::UTF16to8(documents);
    return {};
}

}  // namespace NarrationBay
