/*
 * Turns a media description into one source and up to two streams, built in the constructor and
 * kept for the media's life.
 */
#include "Media.h"

#include "qelcore/classref/Unknown.h"

namespace BE::Model {

Media::Media(const MediaDescription& d) : mDescription(d), mPath(d.path), mOffline(d.offline), mDuration(d.duration) {
    // A source supplied with the description wins, even for a title. Only without one does the
    // content type decide.
    if (d.source)
        mSource = d.source;
    else if (d.content == ContentType::kTitle)
        mSource = Ref<>(qelcore::classref::MakeRef<TitleSource>());
    else
        mSource = Ref<>(qelcore::classref::MakeRef<FileSource>(d.path));
    if (d.hasVideo)
        mVideo = Ref<>(qelcore::classref::MakeRef<VideoStream>(d.content == ContentType::kStill, d.width, d.height,
                                                               d.pixelAspect, d.frameRate));
    if (d.hasAudio) mAudio = Ref<>(qelcore::classref::MakeRef<AudioStream>(d.audioSampleRate, d.audioChannels));
}

Ref<> Media::GetStream(const MediaType& type) const {
    if (type == kMediaType_Video) return mVideo;
    if (type == kMediaType_Audio) return mAudio;
    return {};
}

// The members lent here are set only in the constructor, so they last as long as the media.
Lent<> Media::LendStream(const MediaType& type) const {
    if (type == kMediaType_Video) return Lent<>::Borrow(mVideo.get());
    if (type == kMediaType_Audio) return Lent<>::Borrow(mAudio.get());
    return {};
}

}  // namespace BE::Model
