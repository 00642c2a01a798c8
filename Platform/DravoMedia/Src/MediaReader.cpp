/*
 * Turns a path into a description of the media behind it, and that description into a media
 * object. DescribeFile narrows the path down in a fixed order: it must exist, be a regular file,
 * and then be either a picture, which is decoded for its size, or a name with a known video or
 * audio extension, which is probed. CreateMedia builds on it and adds to the caller's list only
 * when the result is kMedia_OK. The remaining code creates media parameters and passes a scale
 * setting on to a video clip.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include <sys/stat.h>

#include "BE/IVideoClip.h"
#include "BE/MediaFactory.h"
#include "Dravo/ClipActions.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/ImageFiles.h"
#include "DravoMedia/Media.h"
#include "Kasp/PathUtils.h"
#include "qelcore/utility/UTF.h"

namespace Dravo {

qelcore::classref::InterfaceRef<MediaParams> MediaParams::Create(const BE::Ref<BE::IProjectSettings>& settings) {
    return qelcore::classref::InterfaceRef<MediaParams>(new MediaParams(settings));
}

namespace {

std::string LowerExtension(const BE::PlatformString& path) {
    std::string ext = qelcore::utility::UTF16to8(Kasp::PathUtils::GetExtensionPart(path));
    // The cast to unsigned char matters: tolower is undefined for negative values, and bytes of a
    // UTF-8 extension above 127 are negative where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

bool IsOneOf(const std::string& ext, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* e) { return ext == e; });
}

bool IsVideoExtension(const std::string& ext) {
    return IsOneOf(ext,
                   {".mp4", ".mov", ".avi", ".mts", ".m2ts", ".mkv", ".wmv", ".mpg", ".mpeg", ".3gp", ".m4v", ".webm"});
}

bool IsAudioExtension(const std::string& ext) {
    return IsOneOf(ext, {".mp3", ".wav", ".aac", ".m4a", ".wma", ".aif", ".aiff", ".ogg", ".flac"});
}

}  // namespace

std::int32_t Media::DescribeFile(const BE::PlatformString& path, BE::MediaDescription& d, std::string* error) {
    const std::string utf8 = qelcore::utility::UTF16to8(path);
    struct stat info {};
    // A path with an embedded NUL is refused first, since stat would stop at the NUL and answer
    // for a shorter path.
    if (utf8.empty() || utf8.find('\0') != std::string::npos || ::stat(utf8.c_str(), &info) != 0) {
        if (error) *error = "the file is missing";
        return kMedia_NotFound;
    }
    if (!S_ISREG(info.st_mode)) {
        if (error) *error = "not a file";
        return kMedia_NotAFile;
    }
    // Filled apart from d, so the caller's description is left as it was on every failure.
    BE::MediaDescription out;
    out.name = Kasp::PathUtils::GetFullFilePart(path);
    out.path = path;
    // A picture is accepted here whatever its extension; the lists above are consulted only for
    // the rest.
    if (ImageFiles::SniffFile(path) != ImageFiles::ImageKind::kNone) {
        Frix::VideoFrameRef picture;
        if (!ImageFiles::DecodeFile(path, picture, error) || !picture) return kMedia_Unreadable;
        const auto bounds = picture->GetBounds();
        out.content = BE::ContentType::kStill;
        out.hasAudio = false;
        out.width = bounds.width;
        out.height = bounds.height;
        out.duration = qelmediatypes::kTime_OneSecond * 5;
        d = out;
        return kMedia_OK;
    }
    // Only names of media are opened as media: the libraries would take
    // many other files (text among them) for some format.
    const std::string ext = LowerExtension(path);
    if (!IsVideoExtension(ext) && !IsAudioExtension(ext)) {
        if (error) *error = "the file type is not supported";
        return kMedia_UnknownType;
    }
    MediaInfo probed;
    if (!FileInfo(utf8, probed)) {
        if (error) *error = "the media is not supported or is damaged";
        return kMedia_Unreadable;
    }
    out.content = probed.hasVideo ? BE::ContentType::kMovie : BE::ContentType::kAudio;
    out.hasVideo = probed.hasVideo;
    out.hasAudio = probed.hasAudio;
    out.duration = probed.duration;
    if (probed.hasVideo) {
        out.width = probed.width;
        out.height = probed.height;
        out.pixelAspect = probed.pixelAspect;
        // Given as ticks per frame, rounded to the nearest: 25 frames a second makes a
        // twenty-fifth of kTicksPerSecond.
        out.frameRate = qelmediatypes::FrameRate(
            std::llround(static_cast<double>(qelmediatypes::kTicksPerSecond) / probed.FrameRate()));
    }
    if (probed.hasAudio) {
        out.audioChannels = probed.audioChannels;
        out.audioSampleRate = probed.audioSampleRate;
    }
    d = out;
    return kMedia_OK;
}

std::int32_t Media::CreateMedia(const BE::PlatformString& path, const MediaParamsRef&, bool,
                                std::vector<BE::Ref<BE::IMedia>>& media, std::vector<std::uint8_t>&, bool& imported,
                                bool, bool, std::int32_t, bool) {
    imported = false;
    BE::MediaDescription d;
    const std::int32_t result = DescribeFile(path, d);
    if (result != kMedia_OK) return result;
    media.push_back(BE::MediaFactory::CreateMedia(d));
    return kMedia_OK;
}

void ClipActions::SetScaleToFrameSize(const BE::Ref<>& videoClip, bool scale, bool) {
    // An object that yields no IVideoClip gives an empty ref, and the call does nothing.
    if (BE::Ref<BE::IVideoClip> clip{videoClip}) clip->SetScaleToFrameSize(scale);
}

}  // namespace Dravo
