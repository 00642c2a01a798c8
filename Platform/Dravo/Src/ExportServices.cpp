// What the export destinations ask of the editing layer: the movie's media
// kinds, the project's media by file, and the display texts of its settings.
#include <filesystem>
#include <system_error>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"
#include "Dravo/Project.h"
#include "Dravo/Sequence.h"
#include "Dravo/Utilities.h"
#include "qelcore/utility/UTF.h"
#include "qelmediatypes/TimeDisplay.h"

namespace Dravo {

namespace {

// Stops at the first enabled clip of the given media type. A null sequence or a missing track
// group gives false.
bool HasEnabledClip(const BE::Ref<BE::ISequence>& sequence, const BE::MediaType& type) {
    if (!sequence) return false;
    const BE::Ref<BE::ITrackGroup> group = sequence->GetTrackGroup(type);
    if (!group) return false;
    for (const BE::Ref<BE::IClipTrack>& track : group->GetTracks()) {
        if (!track) continue;
        for (const BE::Ref<BE::ITrackItem>& item : track->GetTrackItems(BE::kListClipsAndGaps, false)) {
            // The list holds gaps as well as clips, so gaps are skipped here; a track with nothing
            // but gaps does not count.
            if (!item || item->GetType() != BE::kTrackItemType_Clip) continue;
            const auto clip = qelcore::classref::QueryInterfaceRef<BE::IClipTrackItem>(item.get());
            // A clip counts unless it says it is disabled, so an item without the clip interface
            // counts as enabled. Two disabled clips give false; one enabled clip among them gives
            // true.
            if (!clip || !clip->IsDisabled()) return true;
        }
    }
    return false;
}

// Brings a path to one comparable form, so that two spellings of the same file can match.
std::filesystem::path Canonical(const qelcore::utility::PlatformString& path) {
    std::error_code error;
    const std::filesystem::path p(qelcore::utility::UTF16to8(path));
    // The weak form resolves the part of the path that exists and keeps the rest, so a file that
    // is missing from disk can still be compared.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(p, error);
    // If the disk cannot be asked, the path is tidied as text alone: /a/b/../c.mov becomes
    // /a/c.mov, with links left unresolved.
    return error ? p.lexically_normal() : resolved;
}

}  // namespace

bool Sequence::HasVideo() const { return HasEnabledClip(mSequence, BE::kMediaType_Video); }
bool Sequence::HasAudio() const { return HasEnabledClip(mSequence, BE::kMediaType_Audio); }

// Results follow the order of the bin's items, not that of the given paths, and paths without a
// match are left out without notice.
std::vector<BE::Ref<BE::IMedia>> Project::FindMedia(const std::vector<qelcore::utility::PlatformString>& paths) const {
    std::vector<BE::Ref<BE::IMedia>> found;
    if (!mProject || paths.empty()) return found;
    std::vector<std::filesystem::path> wanted;
    for (const auto& path : paths) {
        // Empty paths are dropped here and empty media paths below, so a clip without a file never
        // matches.
        if (!path.empty()) wanted.push_back(Canonical(path));
    }
    const BE::Ref<BE::IBin> bin = mProject->GetRootBin();
    if (!bin) return found;
    for (const BE::Ref<BE::IProjectItem>& item : bin->GetItems()) {
        const BE::Ref<BE::IMasterClip> clip = item ? item->GetMasterClip() : BE::Ref<BE::IMasterClip>();
        // Only the first media of each clip is compared.
        const BE::Ref<BE::IMedia> media = clip ? clip->GetMedia(0) : BE::Ref<BE::IMedia>();
        if (!media || media->GetPath().empty()) continue;
        const std::filesystem::path mediaPath = Canonical(media->GetPath());
        for (const auto& path : wanted) {
            if (path == mediaPath) {
                found.push_back(media);
                // One match is enough for an item: the same path given twice still adds its media
                // once. Two items that use the same file each add an entry.
                break;
            }
        }
    }
    return found;
}

namespace Utilities {

qelcore::utility::PlatformString GetVidoeFieldTypeString(qelmediatypes::FieldType fieldType) {
    switch (fieldType) {
        case qelmediatypes::FieldType::kFieldType_Progressive: return u"Progressive";
        case qelmediatypes::FieldType::kFieldType_UpperFirst: return u"Upper Field First";
        case qelmediatypes::FieldType::kFieldType_LowerFirst: return u"Lower Field First";
        // Values without a text of their own, here and in the functions below, read as Unknown, so
        // a caller always has something to show.
        default: return u"Unknown";
    }
}

qelcore::utility::PlatformString GetDisplayFormatString(std::int32_t displayFormat) {
    using namespace qelmediatypes;
    // Drop-frame and non-drop formats of the same rate have separate texts, because they number
    // the same frames differently.
    switch (displayFormat) {
        case kTimeDisplay_24Timecode: return u"24 fps Timecode";
        case kTimeDisplay_25Timecode: return u"25 fps Timecode";
        case kTimeDisplay_2997DropTimecode: return u"29.97 fps Drop-Frame Timecode";
        case kTimeDisplay_2997NonDropTimecode: return u"29.97 fps Non Drop-Frame Timecode";
        case kTimeDisplay_30Timecode: return u"30 fps Timecode";
        case kTimeDisplay_50Timecode: return u"50 fps Timecode";
        case kTimeDisplay_5994DropTimecode: return u"59.94 fps Drop-Frame Timecode";
        case kTimeDisplay_5994NonDropTimecode: return u"59.94 fps Non Drop-Frame Timecode";
        case kTimeDisplay_60Timecode: return u"60 fps Timecode";
        case kTimeDisplay_Frames: return u"Frames";
        case kTimeDisplay_FeetFrames16mm: return u"Feet + Frames 16mm";
        case kTimeDisplay_FeetFrames35mm: return u"Feet + Frames 35mm";
        case kTimeDisplay_AudioSamples: return u"Audio Samples";
        case kTimeDisplay_AudioMilliseconds: return u"Milliseconds";
        default: return u"Unknown";
    }
}

std::string GetDVDMarkerTypeString(std::int32_t type) {
    // The number is the marker type as stored: 1 gives MainMenu, while 3 or -1 gives Unknown.
    switch (type) {
        case 0: return "Scene";
        case 1: return "MainMenu";
        case 2: return "Stop";
        default: return "Unknown";
    }
}

}  // namespace Utilities
}  // namespace Dravo
