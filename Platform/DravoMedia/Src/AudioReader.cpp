/*
 * Decodes one audio stream of a file with FFmpeg and serves blocks of it as interleaved float
 * samples at a chosen rate and channel count. Open prepares input, decoder and resampler. Read
 * then either carries on from the buffered samples or seeks, and decodes frames until the block is
 * covered. Positions are output sample indexes counted from the stream's start, so the buffer's
 * start index and its length must change together. Reads move that shared state, so ascending
 * blocks are the cheap case.
 */
#include "DravoMedia/AudioReader.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <deque>

#include "AVInput.h"

namespace Dravo::Media {

namespace {

struct SwrFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

// Reading on by less than this many output samples decodes forward.
constexpr std::int64_t kForwardSeconds = 2;

}  // namespace

struct AudioReader::Impl {
    detail::Input input;
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startTs = 0;
    detail::CodecPtr codec;
    detail::FramePtr frame{av_frame_alloc()};
    detail::PacketPtr packet{av_packet_alloc()};
    std::unique_ptr<SwrContext, SwrFreer> swr;
    std::int32_t rate = 48000;
    std::int32_t channels = 2;
    // Decoded output samples, the first at output sample index bufferStart.
    std::deque<float> buffer;
    std::int64_t bufferStart = 0;
    // While false, bufferStart is stale; the first frame decoded after a seek sets it.
    bool positioned = false;  // bufferStart known
    bool atEnd = false;

    bool MakeResampler() {
        AVChannelLayout out{};
        av_channel_layout_default(&out, channels);
        SwrContext* s = nullptr;
        AVCodecContext* c = codec.get();
        const int made = swr_alloc_set_opts2(&s, &out, AV_SAMPLE_FMT_FLT, rate, &c->ch_layout, c->sample_fmt,
                                             c->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&out);
        // Taken over before the checks, so the context is freed even when initialising it fails.
        swr.reset(s);
        return made >= 0 && swr && swr_init(swr.get()) >= 0;
    }

    // Counts samples per channel: 9600 floats in stereo are 4800 samples.
    std::int64_t Buffered() const { return static_cast<std::int64_t>(buffer.size()) / channels; }

    void Seek(std::int64_t sample) {
        buffer.clear();
        positioned = false;
        atEnd = false;
        avcodec_flush_buffers(codec.get());
        // Decoders of overlapping blocks get the first block after a seek
        // wrong: start early enough that it falls before the asked sample.
        const std::int64_t preroll = rate / 10;
        // Converts output samples to stream ticks. With rate 48000 and time base 1/44100, sample
        // 96000 less the preroll of 4800 gives 91200 * 44100 / 48000 = 83790 ticks after startTs.
        const std::int64_t ts = startTs + av_rescale(std::max<std::int64_t>(0, sample - preroll), timeBase.den,
                                                     static_cast<std::int64_t>(timeBase.num) * rate);
        if (av_seek_frame(input.format.get(), stream, ts, AVSEEK_FLAG_BACKWARD) < 0)
            avformat_seek_file(input.format.get(), -1, INT64_MIN, 0, 0, 0);
        // A fresh resampler holds no samples from before the seek, which would otherwise come out
        // ahead of the new ones.
        MakeResampler();
    }

    // Decodes one more frame into the buffer; false at the end.
    bool DecodeMore() {
        if (atEnd || !swr) return false;
        if (!detail::DecodeNext(input.format.get(), stream, codec.get(), packet.get(), frame.get())) {
            atEnd = true;
            return false;
        }
        // A seek may land well before the requested timestamp, so the position comes from the
        // frame itself. Later frames are simply appended, as if they followed without a gap.
        if (!positioned) {
            const std::int64_t ts =
                frame->best_effort_timestamp == AV_NOPTS_VALUE ? startTs : frame->best_effort_timestamp;
            bufferStart = av_rescale(ts - startTs, static_cast<std::int64_t>(timeBase.num) * rate, timeBase.den);
            positioned = true;
        }
        // This is an upper bound that includes samples the resampler still holds; only the count
        // swr_convert returns is kept.
        const int room = swr_get_out_samples(swr.get(), frame->nb_samples);
        if (room <= 0) return true;
        std::vector<float> out(static_cast<std::size_t>(room) * channels);
        std::uint8_t* planes[1] = {reinterpret_cast<std::uint8_t*>(out.data())};
        const int got = swr_convert(swr.get(), planes, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                    frame->nb_samples);
        av_frame_unref(frame.get());
        if (got > 0)
            buffer.insert(buffer.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got) * channels);
        return true;
    }
};

AudioReader::AudioReader(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
AudioReader::~AudioReader() = default;

std::unique_ptr<AudioReader> AudioReader::Open(const std::string& path, std::int32_t sampleRate, std::int32_t channels,
                                               std::string* error) {
    if (sampleRate < 8000 || sampleRate > 192000 || channels < 1 || channels > 8) {
        detail::SetError(error, "the output format is not supported");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->rate = sampleRate;
    impl->channels = channels;
    impl->input = detail::OpenFile(path, error);
    AVFormatContext* f = impl->input.format.get();
    if (!f) return nullptr;
    impl->stream = av_find_best_stream(f, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (impl->stream < 0) {
        detail::SetError(error, "the file has no sound");
        return nullptr;
    }
    const AVStream* s = f->streams[impl->stream];
    impl->timeBase = s->time_base;
    if (impl->timeBase.num <= 0 || impl->timeBase.den <= 0) return nullptr;
    impl->startTs = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
    impl->codec = detail::OpenDecoder(s, 1);
    if (!impl->codec || !impl->frame || !impl->packet || impl->codec->sample_rate <= 0 ||
        impl->codec->ch_layout.nb_channels <= 0 || !impl->MakeResampler()) {
        detail::SetError(error, "the sound does not decode");
        return nullptr;
    }
    return std::unique_ptr<AudioReader>(new AudioReader(std::move(impl)));
}

void AudioReader::Read(qelmediatypes::TickTime start, std::int64_t count, std::vector<float>& out) {
    Impl& m = *mImpl;
    // A block is capped at ten seconds, so out can be shorter than the caller asked for.
    count = std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(m.rate) * 10);
    // Whatever is not overwritten below stays silent: time before the stream's start or past its
    // end.
    out.assign(static_cast<std::size_t>(count) * m.channels, 0.0f);
    if (count == 0) return;
    const std::int64_t first = av_rescale(start.GetTicks(), m.rate, qelmediatypes::kTicksPerSecond);
    if (first + count <= 0) return;
    const std::int64_t from = std::max<std::int64_t>(0, first);
    // Samples before bufferStart are gone, so going back needs a seek. With bufferStart 96000,
    // 1024 samples buffered and rate 48000, a start up to 193024 decodes forward.
    const bool onward =
        m.positioned && from >= m.bufferStart && from <= m.bufferStart + m.Buffered() + kForwardSeconds * m.rate;
    if (!onward) m.Seek(from);
    // Samples before the asked start are no longer needed.
    const auto dropBefore = [&m](std::int64_t sample) {
        if (!m.positioned || m.bufferStart >= sample) return;
        // Limited to what is buffered: with bufferStart 1000, 500 samples held and 2000 asked, it
        // drops 500 and moves to 1500, just where the next frame is appended.
        const std::int64_t drop = std::min(sample - m.bufferStart, m.Buffered());
        m.buffer.erase(m.buffer.begin(), m.buffer.begin() + static_cast<std::ptrdiff_t>(drop * m.channels));
        m.bufferStart += drop;
    };
    while ((!m.positioned || m.bufferStart + m.Buffered() < first + count) && m.DecodeMore()) dropBefore(from);
    // Still needed when the buffer already covered the block and the loop never ran.
    dropBefore(from);
    // With first at -100, copying starts at sample 0, which lands 100 samples into out.
    for (std::int64_t i = std::max(from, m.bufferStart); i < first + count && i < m.bufferStart + m.Buffered(); ++i)
        for (std::int32_t c = 0; c < m.channels; ++c)
            out[static_cast<std::size_t>((i - first) * m.channels + c)] =
                m.buffer[static_cast<std::size_t>((i - m.bufferStart) * m.channels + c)];
}

}  // namespace Dravo::Media
