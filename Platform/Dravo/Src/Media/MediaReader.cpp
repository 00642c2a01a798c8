/*
 * Turns a file path into a media object in a fixed order of tests: the path must name a regular
 * file, then the image check may claim it as a still, and only then is the extension tried for a
 * movie. A still is decoded to learn its size, while a movie is accepted on its extension alone.
 * Success appends one entry to the caller's list; a failure returns its code and leaves the list
 * as it was.
 */
#include <algorithm>
#include <string>

#include <sys/stat.h>

#include "BE/IVideoClip.h"
#include "BE/MediaFactory.h"
#include "Dravo/ClipActions.h"
#include "Dravo/ImageFiles.h"
#include "Dravo/Media.h"
#include "Kasp/PathUtils.h"
#include "qelcore/utility/UTF.h"

namespace Dravo {

qelcore::classref::InterfaceRef<MediaParams> MediaParams::Create(const BE::Ref<BE::IProjectSettings>& settings) {
    return qelcore::classref::InterfaceRef<MediaParams>(new MediaParams(settings));
}

namespace {

bool IsVideoExtension(std::string ext) {
    // The extension must include its dot, and ".MOV" matches as ".mov". The unsigned char
    // parameter matters because tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const char* const kVideo[] = {".mp4", ".mov", ".avi", ".mts", ".m2ts", ".mkv", ".wmv", ".mpg", ".mpeg",
                                         ".3gp", ".m4v", ".webm"};
    return std::any_of(std::begin(kVideo), std::end(kVideo), [&](const char* e) { return ext == e; });
}

}  // namespace

std::int32_t Media::CreateMedia(const BE::PlatformString& path, const MediaParamsRef&, bool,
                                std::vector<BE::Ref<BE::IMedia>>& media, std::vector<std::uint8_t>&, bool& imported,
                                bool, bool, std::int32_t, bool) {
    imported = false;
    const std::string utf8 = qelcore::utility::UTF16to8(path);
    struct stat info {};
    // An embedded null would end c_str() early, so stat would test a shorter path than the one
    // stored in the description.
    if (utf8.empty() || utf8.find('\0') != std::string::npos || ::stat(utf8.c_str(), &info) != 0)
        return kMedia_NotFound;
    if (!S_ISREG(info.st_mode)) return kMedia_NotAFile;

    BE::MediaDescription d;
    d.name = Kasp::PathUtils::GetFullFilePart(path);
    d.path = path;
    if (ImageFiles::SniffFile(path) != ImageFiles::ImageKind::kNone) {
        Frix::VideoFrameRef picture;
        if (!ImageFiles::DecodeFile(path, picture) || !picture) return kMedia_Unreadable;
        const auto bounds = picture->GetBounds();
        d.content = BE::ContentType::kStill;
        d.hasAudio = false;
        d.width = bounds.width;
        d.height = bounds.height;
        d.duration = qelmediatypes::kTime_OneSecond * 5;
    } else if (IsVideoExtension(qelcore::utility::UTF16to8(Kasp::PathUtils::GetExtensionPart(path)))) {
        d.content = BE::ContentType::kMovie;
    } else {
        return kMedia_UnknownType;
    }
    media.push_back(BE::MediaFactory::CreateMedia(d));
    return kMedia_OK;
}

void ClipActions::SetScaleToFrameSize(const BE::Ref<>& videoClip, bool scale, bool) {
    if (BE::Ref<BE::IVideoClip> clip{videoClip}) clip->SetScaleToFrameSize(scale);
}

}  // namespace Dravo
