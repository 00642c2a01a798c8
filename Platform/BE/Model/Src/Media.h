/*
 * Value holders behind counted interfaces. A media object owns one source and at most one video
 * and one audio stream, all derived from a single description. Sources and streams have no
 * setters, so whoever shares one sees the same answers throughout; on the media itself only the
 * offline flag can change after construction.
 */
#pragma once
// Imported media: its streams and the object that produces its content.
#include "BE/IMasterClip.h"
#include "BE/IProject.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;

class FileSource final : public UnknownImpl<IMediaSource> {
public:
    explicit FileSource(PlatformString path) : mPath(std::move(path)) {}
    PlatformString GetPath() const override { return mPath; }

private:
    PlatformString mPath;
};

// The path is empty by design. ITitleSource is what tells this source from a FileSource, whose
// path could be empty too.
class TitleSource final : public UnknownImpl<IMediaSource, ITitleSource> {
public:
    PlatformString GetPath() const override { return {}; }
};

class VideoStream final : public UnknownImpl<IVideoStream> {
public:
    // A caller that gives only the still flag and the size gets square pixels and a default-built
    // frame rate.
    VideoStream(bool still, std::int32_t width, std::int32_t height,
                qelmediatypes::PixelAspectRatio par = qelmediatypes::kPixelAspectRatio_Square,
                qelmediatypes::FrameRate rate = {})
        : mStill(still), mWidth(width), mHeight(height), mPar(par), mRate(rate) {}
    qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const override { return mPar; }
    qelmediatypes::FrameRate GetFrameRate() const override { return mRate; }
    bool IsStill() const override { return mStill; }
    std::int32_t GetFrameWidth() const override { return mWidth; }
    std::int32_t GetFrameHeight() const override { return mHeight; }

private:
    bool mStill;
    std::int32_t mWidth;
    std::int32_t mHeight;
    qelmediatypes::PixelAspectRatio mPar;
    qelmediatypes::FrameRate mRate;
};

class AudioStream final : public UnknownImpl<IAudioStream> {
public:
    AudioStream(std::int32_t sampleRate, std::int32_t channels) : mRate(sampleRate), mChannels(channels) {}
    std::int32_t GetSampleRate() const override { return mRate; }
    std::int32_t GetChannelCount() const override { return mChannels; }

private:
    std::int32_t mRate;
    std::int32_t mChannels;
};

class Media final : public UnknownImpl<IMedia> {
public:
    explicit Media(const MediaDescription& description);
    PlatformString GetPath() const override { return mPath; }
    bool IsOffline() const override { return mOffline; }
    void SetOffline(bool offline) override { mOffline = offline; }
    Ref<> GetSource() const override { return mSource; }
    Ref<> GetStream(const MediaType& type) const override;
    Lent<> LendSource() const override { return Lent<>::Borrow(mSource.get()); }
    Lent<> LendStream(const MediaType& type) const override;
    TickTime GetDuration() const override { return mDuration; }
    // What the media was made from (the master clip factory rebuilds clips from it).
    const MediaDescription& GetDescription() const { return mDescription; }

private:
    // Not altered after construction. SetOffline writes mOffline alone, so the offline flag in
    // here can differ from what IsOffline answers.
    MediaDescription mDescription;
    PlatformString mPath;
    bool mOffline;
    TickTime mDuration;
    Ref<> mSource;
    // Null when the description had no video, as mAudio is without audio, so users of GetStream
    // must expect an empty answer.
    Ref<> mVideo;
    Ref<> mAudio;
};

}  // namespace BE::Model
