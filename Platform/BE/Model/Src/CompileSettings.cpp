/*
 * Wraps a project's video and audio settings in small read-only objects, built by the two
 * functions at the end. Each wrapper keeps a reference to the settings object it was given, so the
 * video one asks for the field type anew on every call, while the audio one hands out the settings
 * object itself.
 */
#include "BE/ICompileSettings.h"

namespace BE {

namespace {

using qelcore::classref::UnknownImpl;

class VideoCompileSettings final : public UnknownImpl<IVideoCompileSettings> {
public:
    explicit VideoCompileSettings(Ref<IVideoSettings> video) : mVideo(std::move(video)) {}
    qelmediatypes::FieldType GetFieldType() const override {
        // A project may have no video settings; the wrapper still exists then and answers
        // progressive.
        return mVideo ? mVideo->GetFieldType() : qelmediatypes::FieldType::kFieldType_Progressive;
    }

private:
    Ref<IVideoSettings> mVideo;
};

class AudioCompileSettings final : public UnknownImpl<IAudioCompileSettings> {
public:
    explicit AudioCompileSettings(Ref<IAudioSettings> audio) : mAudio(std::move(audio)) {}
    Ref<IAudioSettings> GetAudioSettings() const override { return mAudio; }

private:
    Ref<IAudioSettings> mAudio;
};

}  // namespace

const qelcore::utility::Guid& IVideoCompileSettings::GetIID() {
    static const qelcore::utility::Guid kIID{"{0B7E6E1D-6A55-4F0A-9E8B-3B5C1E9A7D21}"};
    return kIID;
}

const qelcore::utility::Guid& IAudioCompileSettings::GetIID() {
    static const qelcore::utility::Guid kIID{"{5C2D4A90-2F1B-4E6C-8A3D-7E9F0B1C2D43}"};
    return kIID;
}

namespace CompileSettings {

Ref<IVideoCompileSettings> GetVideoCompileSettings(const Ref<IProjectSettings>& settings) {
    // No project settings gives an empty result, so callers must check it before use.
    if (!settings) return {};
    return qelcore::classref::MakeRef<VideoCompileSettings>(settings->GetVideoSettings());
}

Ref<IAudioCompileSettings> GetAudioCompileSettings(const Ref<IProjectSettings>& settings) {
    if (!settings) return {};
    return qelcore::classref::MakeRef<AudioCompileSettings>(settings->GetAudioSettings());
}

}  // namespace CompileSettings
}  // namespace BE
