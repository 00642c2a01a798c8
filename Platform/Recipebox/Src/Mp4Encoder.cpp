// H.264 video and AAC sound in an MP4 container (libavformat, libavcodec).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <vector>

#include "Encoder.h"

namespace Recipebox {

namespace {

class Mp4Encoder final : public Encoder {
public:
    explicit Mp4Encoder(const PresetRecord& preset) : mPreset(preset) {}
    ~Mp4Encoder() override { Release(); }

    bool Open(const std::string& path) override {
        if (avformat_alloc_output_context2(&mFormat, nullptr, "mp4", path.c_str()) < 0 || !mFormat) return false;
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!codec) return false;
        mStream = avformat_new_stream(mFormat, nullptr);
        mCodec = avcodec_alloc_context3(codec);
        if (!mStream || !mCodec) return false;
        // Whole frames per second, or thousandths for rates such as 29.97.
        const double rate = mPreset.frameRate;
        mTimeBase = std::abs(rate - std::round(rate)) < 1e-6 ? AVRational{1, static_cast<int>(std::lround(rate))}
                                                             : AVRational{1000, static_cast<int>(std::lround(rate * 1000))};
        mCodec->width = mPreset.width;
        mCodec->height = mPreset.height;
        mCodec->pix_fmt = AV_PIX_FMT_YUV420P;
        mCodec->time_base = mTimeBase;
        mCodec->framerate = AVRational{mTimeBase.den, mTimeBase.num};
        mCodec->gop_size = 30;
        if (mFormat->oformat->flags & AVFMT_GLOBALHEADER) mCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_opt_set(mCodec->priv_data, "preset", "ultrafast", 0);
        // Quality 0 to 100 as a constant rate factor from 40 down to 18.
        const int crf = 40 - mPreset.quality * 22 / 100;
        av_opt_set_int(mCodec->priv_data, "crf", crf, 0);
        if (avcodec_open2(mCodec, codec, nullptr) < 0) return false;
        if (avcodec_parameters_from_context(mStream->codecpar, mCodec) < 0) return false;
        mStream->time_base = mTimeBase;
        if (!OpenAudio()) return false;
        if (avio_open(&mFormat->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
        if (avformat_write_header(mFormat, nullptr) < 0) return false;
        mHeaderWritten = true;
        mFrame = av_frame_alloc();
        mPacket = av_packet_alloc();
        if (!mFrame || !mPacket) return false;
        mFrame->format = AV_PIX_FMT_YUV420P;
        mFrame->width = mPreset.width;
        mFrame->height = mPreset.height;
        // BT.601 studio range, the converter's default for this pair.
        mScaler = sws_getContext(mPreset.width, mPreset.height, AV_PIX_FMT_RGB24, mPreset.width, mPreset.height,
                                 AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        return mScaler && av_frame_get_buffer(mFrame, 0) >= 0;
    }

    bool AddFrame(const Picture& picture) override {
        if (!mFrame || !mScaler || picture.width != mPreset.width || picture.height != mPreset.height ||
            picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height * 3)
            return false;
        if (av_frame_make_writable(mFrame) < 0) return false;
        // Straight from the picture's rows into the frame's planes.
        const std::uint8_t* const source[1] = {picture.pixels.data()};
        const int sourceStride[1] = {picture.width * 3};
        if (sws_scale(mScaler, source, sourceStride, 0, picture.height, mFrame->data, mFrame->linesize) !=
            picture.height)
            return false;
        mFrame->pts = mNextPts++;
        return Send(mFrame);
    }

    bool NextPlanarFrame(PlanarFrame& frame) override {
        if (!mFrame || av_frame_make_writable(mFrame) < 0) return false;
        frame.width = mPreset.width;
        frame.height = mPreset.height;
        for (int i = 0; i < 3; ++i) {
            frame.planes[i] = mFrame->data[i];
            frame.strides[i] = mFrame->linesize[i];
        }
        return true;
    }

    bool AddPlanarFrame() override {
        if (!mFrame) return false;
        mFrame->pts = mNextPts++;
        return Send(mFrame);
    }

    bool WantsAudio() const override { return true; }

    // Whole encoder blocks go out as they fill; the rest waits for more or
    // for the close.
    bool AddAudio(const std::vector<float>& samples, std::int64_t count) override {
        if (!mAudioCodec || count < 0 || samples.size() < static_cast<std::size_t>(count) * mChannels) return false;
        mPendingAudio.insert(mPendingAudio.end(), samples.begin(), samples.begin() + count * mChannels);
        return FlushAudio(false);
    }

    bool Close() override {
        if (!mHeaderWritten) return false;
        bool ok = FlushAudio(true) && SendAudio(nullptr);
        ok = Send(nullptr) && ok;
        ok = av_write_trailer(mFormat) == 0 && ok;
        mHeaderWritten = false;
        ok = avio_closep(&mFormat->pb) == 0 && ok;
        Release();
        return ok;
    }

private:
    bool OpenAudio() {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        mChannels = std::clamp(mPreset.channels, 1, 2);
        if (!codec) return false;
        mAudioStream = avformat_new_stream(mFormat, nullptr);
        mAudioCodec = avcodec_alloc_context3(codec);
        if (!mAudioStream || !mAudioCodec) return false;
        mAudioCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        mAudioCodec->sample_rate = mPreset.sampleRate;
        av_channel_layout_default(&mAudioCodec->ch_layout, mChannels);
        mAudioCodec->bit_rate = 192000;
        mAudioCodec->time_base = AVRational{1, mPreset.sampleRate};
        if (mFormat->oformat->flags & AVFMT_GLOBALHEADER) mAudioCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(mAudioCodec, codec, nullptr) < 0) return false;
        if (avcodec_parameters_from_context(mAudioStream->codecpar, mAudioCodec) < 0) return false;
        mAudioStream->time_base = mAudioCodec->time_base;
        mAudioFrame = av_frame_alloc();
        return mAudioFrame != nullptr;
    }

    bool FlushAudio(bool all) {
        const std::size_t block =
            static_cast<std::size_t>(mAudioCodec->frame_size > 0 ? mAudioCodec->frame_size : 1024);
        std::size_t used = 0;
        while (mPendingAudio.size() - used >= block * mChannels || (all && mPendingAudio.size() > used)) {
            const std::size_t n = std::min(block, (mPendingAudio.size() - used) / mChannels);
            av_frame_unref(mAudioFrame);
            mAudioFrame->format = AV_SAMPLE_FMT_FLTP;
            mAudioFrame->sample_rate = mPreset.sampleRate;
            mAudioFrame->nb_samples = static_cast<int>(n);
            if (av_channel_layout_copy(&mAudioFrame->ch_layout, &mAudioCodec->ch_layout) < 0 ||
                av_frame_get_buffer(mAudioFrame, 0) < 0)
                return false;
            for (int c = 0; c < mChannels; ++c) {
                auto* plane = reinterpret_cast<float*>(mAudioFrame->data[c]);
                for (std::size_t i = 0; i < n; ++i) plane[i] = mPendingAudio[used + i * mChannels + c];
            }
            mAudioFrame->pts = mNextSample;
            mNextSample += static_cast<std::int64_t>(n);
            used += n * mChannels;
            if (!SendAudio(mAudioFrame)) return false;
        }
        mPendingAudio.erase(mPendingAudio.begin(), mPendingAudio.begin() + static_cast<std::ptrdiff_t>(used));
        return true;
    }

    bool SendAudio(AVFrame* frame) {
        if (avcodec_send_frame(mAudioCodec, frame) < 0) return false;
        for (;;) {
            const int got = avcodec_receive_packet(mAudioCodec, mPacket);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            av_packet_rescale_ts(mPacket, mAudioCodec->time_base, mAudioStream->time_base);
            mPacket->stream_index = mAudioStream->index;
            if (av_interleaved_write_frame(mFormat, mPacket) < 0) return false;
        }
    }

    bool Send(AVFrame* frame) {
        if (avcodec_send_frame(mCodec, frame) < 0) return false;
        for (;;) {
            const int got = avcodec_receive_packet(mCodec, mPacket);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            av_packet_rescale_ts(mPacket, mCodec->time_base, mStream->time_base);
            mPacket->stream_index = mStream->index;
            if (av_interleaved_write_frame(mFormat, mPacket) < 0) return false;
        }
    }

    void Release() {
        if (mFormat && mFormat->pb) avio_closep(&mFormat->pb);
        av_packet_free(&mPacket);
        av_frame_free(&mFrame);
        sws_freeContext(mScaler);
        mScaler = nullptr;
        av_frame_free(&mAudioFrame);
        avcodec_free_context(&mCodec);
        avcodec_free_context(&mAudioCodec);
        mAudioStream = nullptr;
        avformat_free_context(mFormat);
        mFormat = nullptr;
        mStream = nullptr;
    }

    PresetRecord mPreset;
    AVFormatContext* mFormat = nullptr;
    AVStream* mStream = nullptr;
    AVCodecContext* mCodec = nullptr;
    AVFrame* mFrame = nullptr;
    AVPacket* mPacket = nullptr;
    SwsContext* mScaler = nullptr;
    AVRational mTimeBase{1, 30};
    std::int64_t mNextPts = 0;
    bool mHeaderWritten = false;
    AVStream* mAudioStream = nullptr;
    AVCodecContext* mAudioCodec = nullptr;
    AVFrame* mAudioFrame = nullptr;
    int mChannels = 2;
    std::int64_t mNextSample = 0;
    std::vector<float> mPendingAudio;  // interleaved, not yet a whole block
};

}  // namespace

std::unique_ptr<Encoder> CreateMp4Encoder(const PresetRecord& preset) { return std::make_unique<Mp4Encoder>(preset); }

}  // namespace Recipebox
