#pragma once
// The project, its settings and what it holds.
#include <vector>

#include "BE/IMasterClip.h"
#include "BE/ModelTypes.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/PixelTypes.h"

namespace BE {

class ISequence;

class IVideoSettings : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual std::int32_t GetFrameWidth() const = 0;
    virtual std::int32_t GetFrameHeight() const = 0;
    virtual qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const = 0;
    virtual qelmediatypes::FrameRate GetFrameRate() const = 0;
    virtual qelmediatypes::FieldType GetFieldType() const = 0;
    virtual std::int32_t GetTimeDisplayFormat() const = 0;
    // The frame as a rectangle at the origin; settable for settings not yet
    // given to a project (templates, previews).
    virtual qelcore::geom::Rect GetFrameRect() const = 0;
    virtual void SetFrameRect(const qelcore::geom::Rect& rect) = 0;
    virtual void SetPixelAspectRatio(const qelmediatypes::PixelAspectRatio& par) = 0;
};

class IAudioSettings : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual std::int32_t GetSampleRate() const = 0;
    virtual qelmediatypes::FrameRate GetFrameRate() const = 0;
    virtual std::int32_t GetTimeDisplayFormat() const = 0;
};

class IProjectSettings : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual Ref<IVideoSettings> GetVideoSettings() const = 0;
    virtual Ref<IAudioSettings> GetAudioSettings() const = 0;
};

// What an import describes about a file.
struct MediaDescription {
    PlatformString name;
    PlatformString path;
    ContentType content = ContentType::kMovie;
    bool hasVideo = true;
    bool hasAudio = true;
    bool offline = false;
    TickTime duration = qelmediatypes::kTime_OneSecond * 10;
    std::int32_t width = 1920;
    std::int32_t height = 1080;
    qelmediatypes::PixelAspectRatio pixelAspect{1, 1};
    // Zero: unknown (stills, titles, media described without a file).
    qelmediatypes::FrameRate frameRate{};
    std::int32_t audioChannels = 2;
    std::int32_t audioSampleRate = 48000;
    // The object that produces the content (a title's text); empty: the
    // file at path, or a plain title source for titles.
    Ref<> source;
};

class IProject : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual PlatformString GetName() const = 0;
    virtual Ref<IProjectSettings> GetSettings() const = 0;
    virtual std::vector<Ref<ISequence>> GetSequences() const = 0;
    // A new sequence with the default tracks (three video tracks, the third
    // for titles; three audio tracks, narration and soundtrack). Not undoable.
    virtual Ref<ISequence> CreateSequence(const PlatformString& name) = 0;
    virtual Ref<IBin> GetRootBin() const = 0;
    // A master clip for the media, added to the root bin (not undoable).
    virtual Ref<IMasterClip> ImportMedia(const MediaDescription& media) = 0;
    // A master clip whose media is the nested sequence.
    virtual Ref<IMasterClip> CreateSequenceClip(const Ref<ISequence>& nested, const PlatformString& name) = 0;
    // Changed since the saved step (or by an edit without undo since the save).
    virtual bool IsChanged() const = 0;
    virtual void MarkSaved() = 0;
    // The project file's full path; empty until the project is saved or
    // opened from a file.
    virtual PlatformString GetProjectPath() const = 0;
    virtual void SetProjectPath(const PlatformString& path) = 0;
};

struct ProjectDefaults {
    std::int32_t width = 1920;
    std::int32_t height = 1080;
    qelmediatypes::PixelAspectRatio pixelAspect{1, 1};
    qelmediatypes::FrameRate frameRate = qelmediatypes::kFrameRate_Video30;
    qelmediatypes::FieldType fieldType = qelmediatypes::FieldType::kFieldType_Progressive;
    std::int32_t audioSampleRate = 48000;
    // False: the settings answer no video settings (an audio-only project).
    bool videoSettings = true;
};

namespace ProjectFactory {
Ref<IProject> CreateProject(const PlatformString& name, const ProjectDefaults& settings = {});
}

}  // namespace BE
