/*
 * Serves a ProjectDefaults through the settings interfaces. ProjectSettings copies the values into
 * one video and one audio object when it is built, and its getters hand out references to those
 * same two objects, so a frame size or pixel aspect set through one reference is seen through the
 * others.
 */
#pragma once
// The project's video and audio settings.
#include "BE/IProject.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;

class VideoSettings final : public UnknownImpl<IVideoSettings> {
public:
    explicit VideoSettings(const ProjectDefaults& d) : mDefaults(d) {}
    std::int32_t GetFrameWidth() const override { return mDefaults.width; }
    std::int32_t GetFrameHeight() const override { return mDefaults.height; }
    qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const override { return mDefaults.pixelAspect; }
    qelmediatypes::FrameRate GetFrameRate() const override { return mDefaults.frameRate; }
    qelmediatypes::FieldType GetFieldType() const override { return mDefaults.fieldType; }
    std::int32_t GetTimeDisplayFormat() const override { return 102; }
    qelcore::geom::Rect GetFrameRect() const override { return {0, 0, mDefaults.width, mDefaults.height}; }
    // Keeps just the size: the rectangle's position is dropped, and GetFrameRect answers from the
    // origin again.
    void SetFrameRect(const qelcore::geom::Rect& rect) override {
        mDefaults.width = rect.width;
        mDefaults.height = rect.height;
    }
    void SetPixelAspectRatio(const qelmediatypes::PixelAspectRatio& par) override { mDefaults.pixelAspect = par; }

private:
    ProjectDefaults mDefaults;
};

class AudioSettings final : public UnknownImpl<IAudioSettings> {
public:
    explicit AudioSettings(std::int32_t rate) : mRate(rate) {}
    std::int32_t GetSampleRate() const override { return mRate; }
    qelmediatypes::FrameRate GetFrameRate() const override {
        // An audio frame is one sample, so its length is the ticks of a second divided by the
        // sample rate: at 48000 it is kTicksPerSecond / 48000. A rate of zero or less gives 0
        // instead of a division by zero.
        return qelmediatypes::FrameRate(mRate > 0 ? qelmediatypes::kTicksPerSecond / mRate : 0);
    }
    std::int32_t GetTimeDisplayFormat() const override { return 200; }

private:
    std::int32_t mRate;
};

class ProjectSettings final : public UnknownImpl<IProjectSettings> {
public:
    // Defaults without videoSettings leave mVideo empty, and GetVideoSettings then returns an
    // empty reference. The audio object is made in either case.
    explicit ProjectSettings(const ProjectDefaults& d)
        : mVideo(d.videoSettings ? qelcore::classref::MakeRef<VideoSettings>(d) : Ref<VideoSettings>()),
          mAudio(qelcore::classref::MakeRef<AudioSettings>(d.audioSampleRate)) {}
    Ref<IVideoSettings> GetVideoSettings() const override { return Ref<IVideoSettings>(mVideo.get()); }
    Ref<IAudioSettings> GetAudioSettings() const override { return Ref<IAudioSettings>(mAudio.get()); }

private:
    Ref<VideoSettings> mVideo;
    Ref<AudioSettings> mAudio;
};

}  // namespace BE::Model
