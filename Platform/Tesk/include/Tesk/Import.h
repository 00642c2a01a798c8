#pragma once
// Import of dropped files and catalogue assets into master clips, and the
// download of online content. What a file holds comes from the test table
// (Testing::SetImportedMedia) or, without an entry, from the file: a regular
// file with a known video, image or audio extension; movies and sound are
// read with the media libraries (length, shape, rate, sound), and damaged or
// unsupported ones are refused. Folders, paths without an extension and unknown types give no
// master clip and an error. Clips are not added to the project here (see
// Dravo::ProjectActions::AddImportedFilesToProject), except that a file the
// open project already holds gives the project's clip.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BE/IAction.h"
#include "BE/IMasterClip.h"
#include "BE/IProject.h"
#include "SortavelBay/EmbeddedYqDragAssetInfo.h"
#include "Tesk/ImportRefusals.h"

namespace Tesk {

using qelcore::utility::PlatformString;

// The dropped paths with every folder replaced by the files beneath it (in
// name order per folder), other paths kept as given. Symbolic links are not
// followed; at most kMaxExpandedPaths paths come back and at most
// kMaxExpandedDepth folder levels are walked. Non-UTF-8 bytes of names
// survive as lone surrogates (see qelcore::utility::UTF8to16).
inline constexpr std::size_t kMaxExpandedPaths = 100000;
inline constexpr int kMaxExpandedDepth = 16;
std::vector<PlatformString> GetAllPossiblePaths(const std::vector<PlatformString>& paths);

// Whether the name ends in an extension of a kind import takes (video,
// picture or sound, in any case); says nothing of the file itself.
bool IsImportableFileName(const PlatformString& path);

// One path imported as below; empty, with the reason in words, when it
// failed (the failure is recorded as below too).
BE::Ref<BE::IMasterClip> ImportFile(const PlatformString& path, std::string& reason);

// Appends a master clip per importable path to clips; false when any path
// failed (the others are still imported), each failure appended to refused
// when given, with its reason in words. The drag data is the caller's.
bool ImportMediaAndProvideMasterClip(const void* dragData, const std::vector<PlatformString>& paths,
                                     std::vector<BE::Ref<BE::IMasterClip>>& clips,
                                     std::vector<ImportRefusal>* refused = nullptr);

// As above, for assets of the embedded catalogue (by their paths);
// importAction receives the action that adds the clips to the open
// project's bin when it runs, empty when no clip came. Run inside an
// executor the bin addition belongs to that step: a compound holding it and
// an insertion is one step, and its undo takes both back.
bool ImportMediaAndProvideMasterClip(const std::vector<SortavelBay::EmbeddedYqDragAssetInfo>& assets,
                                     std::vector<BE::Ref<BE::IMasterClip>>& clips, BE::Ref<BE::IAction>& importAction);

// Online items the user dragged; the caller sets the flag byte.
struct OnlineContentDragData {
    std::uint8_t flag = 0;
    std::vector<PlatformString> items;
};
// Downloads the items of the kind ("music_score", "title_templates",
// "richtitle_templates", "clip_art") and appends their master clips;
// false (and no clips) when the download failed or there was nothing to get.
// Downloaded "music_score" clips are scores (see Tesk/Scores.h).
bool DownloadOnlineContentDragItemsAndProvideMasterClips(const char* kind, OnlineContentDragData& data,
                                                         std::vector<BE::Ref<BE::IMasterClip>>& clips);

namespace Testing {
struct ImportError {
    PlatformString path;
    std::string reason;
};
// What importing the path gives; nullopt makes it fail. Paths compare as given.
void SetImportedMedia(const PlatformString& path, std::optional<BE::MediaDescription> media);
std::vector<ImportError> GetImportErrors();
void SetDownloadSucceeds(bool succeeds);
// Downloads started so far (one per call).
int GetDownloadCount();
void ResetImport();
}  // namespace Testing

}  // namespace Tesk
