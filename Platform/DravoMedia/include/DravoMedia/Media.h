#pragma once
// Media made from files: stills from readable PNG and JPEG files at their
// own pixel size, movies from the video extensions the stand-in knows.
#include <cstdint>
#include <string>
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/IProject.h"

namespace Dravo {

// What a media reader needs of the project: its settings.
class MediaParams final : public qelcore::classref::UnknownImpl<qelcore::classref::Unknown> {
public:
    static qelcore::classref::InterfaceRef<MediaParams> Create(const BE::Ref<BE::IProjectSettings>& settings);
    const BE::Ref<BE::IProjectSettings>& GetProjectSettings() const { return mSettings; }

private:
    explicit MediaParams(BE::Ref<BE::IProjectSettings> settings) : mSettings(std::move(settings)) {}
    BE::Ref<BE::IProjectSettings> mSettings;
};
using MediaParamsRef = qelcore::classref::InterfaceRef<MediaParams>;

namespace Media {

// Results of CreateMedia: 0 or a negative error.
inline constexpr std::int32_t kMedia_OK = 0;
inline constexpr std::int32_t kMedia_NotFound = -1;
inline constexpr std::int32_t kMedia_NotAFile = -2;     // a folder or a device
inline constexpr std::int32_t kMedia_Unreadable =
    -3;  // a picture, movie or sound that does not decode (unsupported media)
inline constexpr std::int32_t kMedia_UnknownType = -4;  // neither a picture nor a known video extension

// What the file holds: a still (PNG or JPEG, by content) at its size, or a
// movie or sound (by a known video or audio extension, or by content) with
// the length, shape, rate and sound the media libraries read from it.
// Damaged, hostile or unsupported media gives kMedia_Unreadable and error
// says why; d is only filled on kMedia_OK.
std::int32_t DescribeFile(const BE::PlatformString& path, BE::MediaDescription& d, std::string* error = nullptr);

// Appends the file's media to media (nothing on an error). The data buffer,
// flags and stream index are the caller's; imported tells nothing here.
std::int32_t CreateMedia(const BE::PlatformString& path, const MediaParamsRef& params, bool flag1,
                         std::vector<BE::Ref<BE::IMedia>>& media, std::vector<std::uint8_t>& dataBuffer,
                         bool& imported, bool flag2, bool flag3, std::int32_t streamIndex, bool flag4);

}  // namespace Media

}  // namespace Dravo
