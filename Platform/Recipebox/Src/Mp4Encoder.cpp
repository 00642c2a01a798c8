// H.264 video and AAC sound in an MP4 container (libavformat, libavcodec).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "Encoder.h"
#include "Mp4Sound.h"

namespace Recipebox {

namespace {

// Carries one movie from Open to Close. Pictures are converted and sent to the H.264 encoder on
// the caller's thread, while Mp4Sound encodes the samples on a thread of its own; both write their
// packets into mFormat under mMuxing. A step of Open that fails returns at once and leaves what
// was built so far to Release, which the destructor runs.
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
        // One tick is one frame in both forms, so mNextPts can simply count frames. A rate of 30
        // gives 1/30; 29.97 is not whole, so lround(29970) gives 1000/29970.
        mTimeBase = std::abs(rate - std::round(rate)) < 1e-6 ? AVRational{1, static_cast<int>(std::lround(rate))}
                                                             : AVRational{1000, static_cast<int>(std::lround(rate * 1000))};
        mCodec->width = mPreset.width;
        mCodec->height = mPreset.height;
        mCodec->pix_fmt = AV_PIX_FMT_YUV420P;
        mCodec->time_base = mTimeBase;
        mCodec->framerate = AVRational{mTimeBase.den, mTimeBase.num};
        mCodec->gop_size = 30;
        // With this flag the encoder puts its parameter sets into extradata instead of the
        // packets. It has to be set before avcodec_open2, and the extradata then reaches the
        // header through avcodec_parameters_from_context.
        if (mFormat->oformat->flags & AVFMT_GLOBALHEADER) mCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_opt_set(mCodec->priv_data, "preset", "ultrafast", 0);
        // Quality 0 to 100 as a constant rate factor from 40 down to 18.
        const int crf = 40 - mPreset.quality * 22 / 100;
        // The division is in whole numbers: quality 50 gives 40 - 11 = 29, and quality 85 gives 40
        // - 18 = 22.
        av_opt_set_int(mCodec->priv_data, "crf", crf, 0);
        if (avcodec_open2(mCodec, codec, nullptr) < 0) return false;
        if (avcodec_parameters_from_context(mStream->codecpar, mCodec) < 0) return false;
        mStream->time_base = mTimeBase;
        // The sound adds its stream in its own Open, which must come before avformat_write_header
        // because the header describes the streams.
        mSound = std::make_unique<Mp4Sound>(mFormat, mMuxing, mPreset.sampleRate, std::clamp(mPreset.channels, 1, 2));
        if (!mSound->Open()) return false;
        if (avio_open(&mFormat->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
        if (avformat_write_header(mFormat, nullptr) < 0) return false;
        mHeaderWritten = true;
        // From here on the sound's thread may write packets, so each later write to mFormat needs
        // mMuxing as long as that thread runs.
        if (!mSound->Start()) return false;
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
        // The encoder may still hold a reference to the buffer sent last time; this call then
        // gives mFrame a new one, so the picture being encoded is not overwritten.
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

    // Lends out the planes of mFrame itself, so a caller can fill them without an RGB conversion.
    // The pointers are for one frame only: AddPlanarFrame sends what was written, and the next
    // picture needs a new call, since the buffer may be exchanged.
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

    // Sends mFrame as it stands, without making it writable or checking that it was filled, so
    // NextPlanarFrame comes before each call.
    bool AddPlanarFrame() override {
        if (!mFrame) return false;
        mFrame->pts = mNextPts++;
        return Send(mFrame);
    }

    bool WantsAudio() const override { return true; }

    // Encoded on the sound's own thread while the pictures go on here.
    bool AddAudio(const std::vector<float>& samples, std::int64_t count) override {
        return mSound && mSound->Add(samples, count);
    }

    bool Close() override {
        if (!mHeaderWritten) return false;
        // The sound is finished first: this joins its thread, so that its last packets are written
        // before the trailer.
        bool ok = mSound->Finish();
        // The call stands to the left of && so that it runs even when an earlier step failed; the
        // same holds for the trailer and the closing of the file. A null frame drains the pictures
        // the encoder still holds.
        ok = Send(nullptr) && ok;
        ok = av_write_trailer(mFormat) == 0 && ok;
        mHeaderWritten = false;
        ok = avio_closep(&mFormat->pb) == 0 && ok;
        Release();
        return ok;
    }

private:
    // One frame in can give no packet or several, so packets are fetched until the encoder wants
    // more input (EAGAIN) or is drained (AVERROR_EOF). Both count as success.
    bool Send(AVFrame* frame) {
        if (avcodec_send_frame(mCodec, frame) < 0) return false;
        for (;;) {
            const int got = avcodec_receive_packet(mCodec, mPacket);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            // avformat_write_header may replace the stream's time base, so the packet's times are
            // converted from the encoder's ticks rather than taken over.
            av_packet_rescale_ts(mPacket, mCodec->time_base, mStream->time_base);
            mPacket->stream_index = mStream->index;
            std::lock_guard lock(mMuxing);
            if (av_interleaved_write_frame(mFormat, mPacket) < 0) return false;
        }
    }

    // Works on a partly opened encoder and a second time after Close, because each pointer is null
    // once it is freed.
    void Release() {
        mSound.reset();  // its thread writes to the format
        if (mFormat && mFormat->pb) avio_closep(&mFormat->pb);
        av_packet_free(&mPacket);
        av_frame_free(&mFrame);
        sws_freeContext(mScaler);
        mScaler = nullptr;
        avcodec_free_context(&mCodec);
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
    std::mutex mMuxing;  // the pictures and the sound's thread both write
    std::unique_ptr<Mp4Sound> mSound;
};

}  // namespace

std::unique_ptr<Encoder> CreateMp4Encoder(const PresetRecord& preset) { return std::make_unique<Mp4Encoder>(preset); }

}  // namespace Recipebox
