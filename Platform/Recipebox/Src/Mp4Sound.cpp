/*
 * Turns interleaved float samples into AAC packets on a separate thread. Add puts samples into
 * mWaiting under mMutex; Run moves them to mEncoding, which the thread alone uses, and encodes
 * them there without holding the lock. One condition variable serves both directions: new samples
 * or an end request wake the thread, and freed room or a failure wakes Add. The calls go Open,
 * Start, any number of Adds, then Finish; the destructor stops a thread that was not finished.
 */
#include "Mp4Sound.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cstddef>

namespace Recipebox {

Mp4Sound::Mp4Sound(AVFormatContext* format, std::mutex& muxing, int sampleRate, int channels)
    : mFormat(format), mMuxing(muxing), mSampleRate(sampleRate), mChannels(channels) {}

Mp4Sound::~Mp4Sound() {
    // The thread uses the codec, frame and packet, so it must have ended before they are freed.
    Stop();
    av_packet_free(&mPacket);
    av_frame_free(&mFrame);
    avcodec_free_context(&mCodec);
}

bool Mp4Sound::Open() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return false;
    mStream = avformat_new_stream(mFormat, nullptr);
    mCodec = avcodec_alloc_context3(codec);
    if (!mStream || !mCodec) return false;
    mCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    mCodec->sample_rate = mSampleRate;
    av_channel_layout_default(&mCodec->ch_layout, mChannels);
    mCodec->bit_rate = 192000;
    // One tick is one sample, so mNextSample serves directly as the timestamp.
    mCodec->time_base = AVRational{1, mSampleRate};
    if (mFormat->oformat->flags & AVFMT_GLOBALHEADER) mCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(mCodec, codec, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(mStream->codecpar, mCodec) < 0) return false;
    mStream->time_base = mCodec->time_base;
    mFrame = av_frame_alloc();
    mPacket = av_packet_alloc();
    return mFrame && mPacket;
}

bool Mp4Sound::Start() {
    if (!mCodec || !mFrame || !mPacket || mThread.joinable()) return false;
    mThread = std::thread([this] { Run(); });
    return true;
}

bool Mp4Sound::Add(const std::vector<float>& samples, std::int64_t count) {
    if (!mThread.joinable() || count < 0 || samples.size() < static_cast<std::size_t>(count) * mChannels)
        return false;
    std::unique_lock lock(mMutex);
    const std::size_t bound = static_cast<std::size_t>(mSampleRate) * mChannels;
    // The bound is tested before inserting, so one call may exceed it. At 48000 Hz stereo it is
    // 96000 floats: with 95000 waiting, a block of any size still goes in. A failure ends the wait
    // too, or the caller would block forever.
    mChanged.wait(lock, [&] { return mWaiting.size() < bound || mFailed || mDone; });
    if (mFailed || mDone) return false;
    mWaiting.insert(mWaiting.end(), samples.begin(), samples.begin() + count * mChannels);
    lock.unlock();
    mChanged.notify_all();
    return true;
}

// Joins the thread, so a later Add, Finish or Stop finds nothing to join and returns at once.
bool Mp4Sound::Finish() {
    if (!mThread.joinable()) return false;
    {
        std::lock_guard lock(mMutex);
        mFinishing = true;
    }
    mChanged.notify_all();
    mThread.join();
    std::lock_guard lock(mMutex);
    return !mFailed;
}

// Unlike Finish, this drops the samples still waiting and does not drain the encoder.
void Mp4Sound::Stop() {
    if (!mThread.joinable()) return;
    {
        std::lock_guard lock(mMutex);
        mAbandoned = true;
    }
    mChanged.notify_all();
    mThread.join();
}

void Mp4Sound::Run() {
    for (;;) {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [&] { return !mWaiting.empty() || mFinishing || mAbandoned; });
        if (mAbandoned) return;
        // Finish comes after the last Add: what waits now is the rest.
        const bool last = mFinishing;
        // Appended, not assigned: mEncoding may still hold the incomplete block of the round
        // before.
        mEncoding.insert(mEncoding.end(), mWaiting.begin(), mWaiting.end());
        mWaiting.clear();
        lock.unlock();
        mChanged.notify_all();
        // The encoder is drained only in the last round, as it takes no more frames after a null
        // one.
        const bool ok = EncodeBlocks(last) && (!last || Send(nullptr));
        lock.lock();
        if (!ok) mFailed = true;
        if (!ok || last) {
            mDone = true;
            lock.unlock();
            mChanged.notify_all();
            return;
        }
    }
}

bool Mp4Sound::EncodeBlocks(bool all) {
    const std::size_t block = static_cast<std::size_t>(mCodec->frame_size > 0 ? mCodec->frame_size : 1024);
    const std::size_t channels = static_cast<std::size_t>(mChannels);
    std::size_t used = 0;
    // With blocks of 1024 and 2500 stereo frames, two blocks go out and 452 frames stay for the
    // next call, or go out as a short block when all is set. Add inserts whole frames only, so the
    // rest always divides by the channel count.
    while (mEncoding.size() - used >= block * channels || (all && mEncoding.size() > used)) {
        const std::size_t n = std::min(block, (mEncoding.size() - used) / channels);
        // The encoder may still refer to the last buffer, so each block gets a new one. Unref also
        // resets the format, rate and layout, which is why they are set again.
        av_frame_unref(mFrame);
        mFrame->format = AV_SAMPLE_FMT_FLTP;
        mFrame->sample_rate = mSampleRate;
        mFrame->nb_samples = static_cast<int>(n);
        if (av_channel_layout_copy(&mFrame->ch_layout, &mCodec->ch_layout) < 0 || av_frame_get_buffer(mFrame, 0) < 0)
            return false;
        for (std::size_t c = 0; c < channels; ++c) {
            auto* plane = reinterpret_cast<float*>(mFrame->data[c]);
            for (std::size_t i = 0; i < n; ++i) plane[i] = mEncoding[used + i * channels + c];
        }
        mFrame->pts = mNextSample;
        mNextSample += static_cast<std::int64_t>(n);
        used += n * channels;
        if (!Send(mFrame)) return false;
    }
    mEncoding.erase(mEncoding.begin(), mEncoding.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

bool Mp4Sound::Send(AVFrame* frame) {
    if (avcodec_send_frame(mCodec, frame) < 0) return false;
    for (;;) {
        const int got = avcodec_receive_packet(mCodec, mPacket);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        av_packet_rescale_ts(mPacket, mCodec->time_base, mStream->time_base);
        mPacket->stream_index = mStream->index;
        std::lock_guard lock(mMuxing);
        if (av_interleaved_write_frame(mFormat, mPacket) < 0) return false;
    }
}

}  // namespace Recipebox
