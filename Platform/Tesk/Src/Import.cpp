/*
 * Turns paths, dragged assets and downloaded items into master clips. A path is looked up first
 * among the open project's clips, then in a table that tests can fill, and only then examined on
 * disk, where the extension, the refusal checks and the media reader decide what it is. A refused
 * path gets a worded reason, which also goes into a shared error list. Folders are a separate
 * step: GetAllPossiblePaths replaces them with the files below them. The table, the error list and
 * the download settings share one mutex, which is released before any file is read.
 */
#include "Tesk/Import.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#include "BE/IBinItems.h"
#include "BE/ISequence.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/ImageFiles.h"
#include "DravoMedia/Media.h"
#include "Dravo/Project.h"
#include "Dravo/Testing/CallLog.h"
#include "Tesk/ImportRefusals.h"
#include "qelmediatypes/FrameRate.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {

// One mutex guards every field. It is not recursive, so code that holds it must not call Fail or
// anything else that locks it.
struct ImportState {
    std::mutex mutex;
    // An entry without a description makes Describe report the file as unreadable; no entry at all
    // sends Describe to the disk.
    std::map<PlatformString, std::optional<BE::MediaDescription>> table;
    std::vector<Testing::ImportError> errors;
    bool downloadSucceeds = true;
    int downloads = 0;
};
ImportState& TheImportState() {
    static ImportState state;
    return state;
}

void Fail(const PlatformString& path, std::string reason) {
    std::lock_guard lock(TheImportState().mutex);
    auto& errors = TheImportState().errors;
    // Keeps the newest 1000 errors: adding one more drops the oldest.
    if (errors.size() >= 1000) errors.erase(errors.begin());
    errors.push_back({path, std::move(reason)});
}

std::string Lower(std::string s) {
    // Bytes above 127 in a UTF-8 name can be negative as plain char, which std::tolower does not
    // accept; hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Compares exactly, so the extension must be in lower case with its dot: ".mov" is a movie, while
// "mov" and ".MOV" match nothing. Only the name counts here; the contents are not looked at.
std::optional<BE::ContentType> KindOfExtension(const std::string& ext) {
    static const char* const video[] = {".mp4", ".mov", ".avi",  ".mts", ".m2ts", ".mkv",
                                        ".wmv", ".mpg", ".mpeg", ".3gp", ".m4v",  ".webm"};
    static const char* const image[] = {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".tif", ".tiff", ".psd", ".heic"};
    static const char* const audio[] = {".mp3", ".wav", ".aac", ".m4a", ".wma", ".aif", ".aiff", ".ogg", ".flac"};
    for (const char* e : video)
        if (ext == e) return BE::ContentType::kMovie;
    for (const char* e : image)
        if (ext == e) return BE::ContentType::kStill;
    for (const char* e : audio)
        if (ext == e) return BE::ContentType::kAudio;
    return std::nullopt;
}

// What the file holds, or an error text.
// One frame of the active sequence (of 30 frames a second without one): the
// least a clip can cover.
std::int64_t ShortestPlaceableTicks() {
    const auto sequence = Dravo::GetActiveSequence();
    const std::int64_t frame = sequence ? sequence->GetVideoFrameRate().GetTicksPerFrame() : 0;
    // A frame length of zero or less also falls back to 30 frames a second, so the length check in
    // Describe always has a positive limit.
    return frame > 0 ? frame : qelmediatypes::kFrameRate_Video30.GetTicksPerFrame();
}

// Two decimals keep lengths below a frame readable: a fortieth of a second gives "25.00 ms".
std::string Milliseconds(std::int64_t ticks) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", double(ticks) * 1000.0 / double(qelmediatypes::kTicksPerSecond));
    return text;
}

// Returns nothing on refusal. The error text may still be empty then, if the media reader gave
// none, so both callers put in a general reason.
std::optional<BE::MediaDescription> Describe(const PlatformString& path, std::string& error) {
    {
        // The lock ends with this block, before the slow disk work and before a caller reaches
        // Fail, which locks the same mutex.
        std::lock_guard lock(TheImportState().mutex);
        auto it = TheImportState().table.find(path);
        if (it != TheImportState().table.end()) {
            if (!it->second) error = "the file cannot be read";
            return it->second;
        }
    }
    std::string narrow = qelcore::utility::UTF16to8(path);
    std::replace(narrow.begin(), narrow.end(), '\\', '/');
    const std::filesystem::path file(narrow);
    // Worded for the user, as every import tells them.
    error = RefusalReasonOnDisk(path);
    const auto kind = KindOfExtension(Lower(file.extension().string()));
    // The kind is tested as well as the error because it is dereferenced just below.
    if (!error.empty() || !kind) return std::nullopt;
    if (*kind != BE::ContentType::kStill ||
        Dravo::ImageFiles::SniffFile(path) != Dravo::ImageFiles::ImageKind::kNone) {
        // Movies, sound and the pictures this engine decodes are read from
        // the file (a picture for its real size): damaged or unsupported
        // media is refused here rather than failing later.
        BE::MediaDescription d;
        if (Dravo::Media::DescribeFile(path, d, &error) != Dravo::Media::kMedia_OK) return std::nullopt;
        // Stills are exempt, as their length is not a played one. A length of exactly one frame
        // passes; at 30 frames a second the limit is about 33.33 ms, so a 20 ms sound is refused.
        if (d.content != BE::ContentType::kStill && d.duration.GetTicks() < ShortestPlaceableTicks()) {
            // Shorter than a frame, it would list but lie nowhere.
            error = "it lasts only " + Milliseconds(d.duration.GetTicks()) +
                    ", less than one frame of the movie, so there is nothing to place";
            return std::nullopt;
        }
        d.name = qelcore::utility::UTF8to16(file.filename().string());
        return d;
    }
    // Other picture kinds come in by name; they show as placeholders.
    BE::MediaDescription d;
    // Only a still whose contents were not recognised gets this far, so the result has a picture,
    // no sound and a length of five seconds.
    d.name = qelcore::utility::UTF8to16(file.filename().string());
    d.path = path;
    d.content = *kind;
    d.hasVideo = *kind != BE::ContentType::kAudio;
    d.hasAudio = *kind != BE::ContentType::kStill;
    if (*kind == BE::ContentType::kStill) d.duration = qelmediatypes::kTime_OneSecond * 5;
    return d;
}

// The open project's clip of that file, when it holds one.
BE::Ref<BE::IMasterClip> HeldClip(const PlatformString& path) {
    auto project = Dravo::GetProject();
    // An empty path is turned away because it would otherwise equal the path of any clip that has
    // no file.
    if (!project || path.empty()) return {};
    std::vector<BE::Ref<BE::IProjectItem>> items;
    if (BE::Ref<BE::IBinItems> bin{project->GetRootBin()}) bin->GetItems(items);
    for (const auto& item : items) {
        auto clip = item ? item->GetMasterClip() : BE::Ref<BE::IMasterClip>();
        // The paths are compared as text, so another spelling of the same file is not found and is
        // imported anew.
        if (clip && Dravo::ProjectItemHelpers::GetFilePath(clip) == path) return clip;
    }
    return {};
}

// Appends to clips in the order of the paths, leaving out refused ones, so positions in the two
// lists need not agree. One refusal makes the result false but does not stop the rest; an empty
// list gives true. The refused list may be null.
bool ImportPaths(const std::vector<PlatformString>& paths, std::vector<BE::Ref<BE::IMasterClip>>& clips,
                 std::vector<ImportRefusal>* refused) {
    bool all = true;
    for (const auto& path : paths) {
        if (auto held = HeldClip(path)) {
            clips.push_back(held);
            continue;
        }
        std::string error;
        auto media = Describe(path, error);
        if (!media) {
            if (error.empty()) error = "the file cannot be read";
            if (refused) refused->push_back({path, error});
            Fail(path, error);
            all = false;
            continue;
        }
        clips.push_back(BE::MasterClipFactory::CreateMasterClip(*media));
    }
    return all;
}

// The bytes a path names: lone surrogates that stand for bytes of a name
// that was not UTF-8 become those bytes again.
std::string NativeBytes(std::u16string_view path) {
    std::string out;
    std::size_t run = 0;
    // Runs one step past the end so that the text after the last special unit is flushed too. For
    // 'a', 0xDCE9, 'b': at index 1 it writes "a" and the byte 0xE9, and at index 3, the end, it
    // writes "b".
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // A unit in this range that follows a high surrogate is the second half of an ordinary
        // character and stays with it; only a lone one stands for a byte.
        const bool byte = i < path.size() && path[i] >= 0xDC80 && path[i] <= 0xDCFF &&
                          (i == 0 || path[i - 1] < 0xD800 || path[i - 1] > 0xDBFF);
        if (i < path.size() && !byte) continue;
        out += qelcore::utility::UTF16to8(path.substr(run, i - run));
        if (byte) out += char(path[i] & 0xFF);
        run = i + 1;
    }
    return out;
}

// All levels append to the same list, so kMaxExpandedPaths limits the whole expansion and not each
// folder. Files of every kind are added; telling media from the rest is left to later checks.
void ExpandFolder(const std::filesystem::path& folder, int depth, std::vector<PlatformString>& out) {
    if (depth > kMaxExpandedDepth) return;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    std::vector<std::filesystem::directory_entry> entries;
    // The error_code forms do not throw, so a folder that cannot be opened adds nothing, and one
    // that fails midway adds what was read until then.
    for (; !ec && it != end && entries.size() < kMaxExpandedPaths; it.increment(ec)) entries.push_back(*it);
    // Directory iteration has no defined order; sorting by name makes the result repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().native() < b.path().native(); });
    for (const auto& entry : entries) {
        if (out.size() >= kMaxExpandedPaths) return;
        std::error_code statusError;
        const auto status = entry.symlink_status(statusError);
        // Links are skipped, not followed: one that points to a parent folder would lead the walk
        // round in circles.
        if (statusError || std::filesystem::is_symlink(status)) continue;
        if (std::filesystem::is_directory(status))
            ExpandFolder(entry.path(), depth + 1, out);
        else if (std::filesystem::is_regular_file(status))
            out.push_back(qelcore::utility::UTF8to16(entry.path().native()));
    }
}

}  // namespace

// Replaces each folder by the files below it and passes other paths on unchanged, even missing
// ones, so that the import can give the reason. Empty paths are dropped, and so is whatever comes
// after the limit is reached.
std::vector<PlatformString> GetAllPossiblePaths(const std::vector<PlatformString>& paths) {
    std::vector<PlatformString> out;
    for (const auto& path : paths) {
        if (out.size() >= kMaxExpandedPaths) break;
        if (path.empty()) continue;
        const std::filesystem::path native(NativeBytes(path));
        std::error_code ec;
        // Does not follow links, so a link to a folder counts as a plain path here and is not
        // expanded.
        const auto status = std::filesystem::symlink_status(native, ec);
        if (!ec && std::filesystem::is_directory(status))
            ExpandFolder(native, 1, out);
        else
            out.push_back(path);
    }
    return out;
}

// Judges the name without touching the disk: "Trip.MP4" passes, while "Trip" and a file named just
// ".mp4" fail, since neither has an extension.
bool IsImportableFileName(const PlatformString& path) {
    std::string narrow = qelcore::utility::UTF16to8(path);
    std::replace(narrow.begin(), narrow.end(), '\\', '/');
    return KindOfExtension(Lower(std::filesystem::path(narrow).extension().string())).has_value();
}

// A clip the project already holds is returned without looking at the file again. An empty result
// always comes with a reason, and a successful one leaves it as Describe set it.
BE::Ref<BE::IMasterClip> ImportFile(const PlatformString& path, std::string& reason) {
    reason.clear();
    if (auto held = HeldClip(path)) return held;
    auto media = Describe(path, reason);
    if (!media) {
        if (reason.empty()) reason = "the file cannot be read";
        Fail(path, reason);
        return {};
    }
    return BE::MasterClipFactory::CreateMasterClip(*media);
}

bool ImportMediaAndProvideMasterClip(const void*, const std::vector<PlatformString>& paths,
                                     std::vector<BE::Ref<BE::IMasterClip>>& clips,
                                     std::vector<ImportRefusal>* refused) {
    return ImportPaths(paths, clips, refused);
}

bool ImportMediaAndProvideMasterClip(const std::vector<SortavelBay::EmbeddedYqDragAssetInfo>& assets,
                                     std::vector<BE::Ref<BE::IMasterClip>>& clips, BE::Ref<BE::IAction>& importAction) {
    std::vector<PlatformString> paths;
    for (const auto& a : assets) paths.push_back(a.assetPath);
    // Collected apart from clips, which may already hold entries of the caller's that must not end
    // up in the action.
    std::vector<BE::Ref<BE::IMasterClip>> made;
    const bool all = ImportPaths(paths, made, nullptr);
    std::vector<BE::Ref<BE::IProjectItem>> items;
    for (const auto& clip : made)
        if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false)) items.push_back(item);
    // The action is only built here, not carried out. It stays empty when there is no item to add.
    importAction = items.empty() ? BE::Ref<BE::IAction>()
                                 : Dravo::ProjectActions::CreateAddToBinAction(Dravo::GetProject(), std::move(items));
    clips.insert(clips.end(), made.begin(), made.end());
    return all;
}

bool DownloadOnlineContentDragItemsAndProvideMasterClips(const char* kind, OnlineContentDragData& data,
                                                         std::vector<BE::Ref<BE::IMasterClip>>& clips) {
    bool succeeds = false;
    {
        std::lock_guard lock(TheImportState().mutex);
        // Counts every call, including those that then fail.
        ++TheImportState().downloads;
        succeeds = TheImportState().downloadSucceeds;
    }
    Dravo::Testing::RecordCall(std::string("DownloadOnlineContentDragItemsAndProvideMasterClips(") +
                               (kind ? kind : "") + ", " + std::to_string(data.items.size()) + ")");
    // A failed download leaves clips untouched. No items counts as failure here, whereas
    // ImportPaths returns true for an empty list.
    if (!succeeds || data.items.empty()) return false;
    for (const auto& item : data.items) {
        std::optional<BE::MediaDescription> media;
        {
            std::lock_guard lock(TheImportState().mutex);
            auto it = TheImportState().table.find(item);
            // An entry without a description is treated like no entry: the item gets the made-up
            // description below, not a refusal.
            if (it != TheImportState().table.end()) media = it->second;
        }
        if (!media) {
            // Downloaded content is the catalogue's: named by the item, held by no file here.
            media.emplace();
            media->name = item;
            media->path = item;
            // A kind that matches none of these names keeps the content and flags a new
            // MediaDescription starts with.
            const std::string k = kind ? kind : "";
            if (k == "music_score") {
                media->content = BE::ContentType::kAudio;
                media->hasVideo = false;
            } else if (k == "clip_art") {
                media->content = BE::ContentType::kStill;
                media->hasAudio = false;
            } else if (k == "title_templates" || k == "richtitle_templates") {
                media->content = BE::ContentType::kTitle;
                media->hasAudio = false;
            }
        }
        auto clip = BE::MasterClipFactory::CreateMasterClip(*media);
        // Applies to descriptions from the table too, so a score is marked as one wherever its
        // description came from.
        if (clip && kind && std::string_view(kind) == "music_score") {
            auto flags = clip->GetFlags();
            flags.soundScore = true;
            clip->SetFlags(flags);
        }
        clips.push_back(clip);
    }
    return true;
}

namespace Testing {
// Passing no description makes the path unreadable for Describe; a later call for the same path
// replaces the entry.
void SetImportedMedia(const PlatformString& path, std::optional<BE::MediaDescription> media) {
    std::lock_guard lock(TheImportState().mutex);
    TheImportState().table[path] = std::move(media);
}
std::vector<ImportError> GetImportErrors() {
    std::lock_guard lock(TheImportState().mutex);
    return TheImportState().errors;
}
void SetDownloadSucceeds(bool succeeds) {
    std::lock_guard lock(TheImportState().mutex);
    TheImportState().downloadSucceeds = succeeds;
}
int GetDownloadCount() {
    std::lock_guard lock(TheImportState().mutex);
    return TheImportState().downloads;
}
void ResetImport() {
    std::lock_guard lock(TheImportState().mutex);
    TheImportState().table.clear();
    TheImportState().errors.clear();
    TheImportState().downloadSucceeds = true;
    TheImportState().downloads = 0;
}
}  // namespace Testing

}  // namespace Tesk
