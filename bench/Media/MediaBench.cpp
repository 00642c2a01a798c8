// Media from files: the first thumbnail of a 1080p clip with nothing open
// or cached, a strip of 50 thumbnails across a ten-minute clip, and ten
// seconds of 1080p footage exported to MP4. Each has a baseline doing the
// same work straight through the libraries, as the ffmpeg programs do
// ("ffmpeg -ss T -i FILE -frames:v 1", "ffmpeg -i FILE -c:v libx264 ..."),
// and the programs themselves when they are installed. Ten exports in a row
// report the process's resident memory between them. The sample footage
// is made once into CW_BENCH_MEDIA (default: a folder under the system's
// temporary folder) and kept for later runs.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "DravoMedia/FileFrames.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SampleMedia.h"
#include "DravoMedia/Testing/IndependentDecode.h"
#include "RenderJob.h"
#include "qelcore/utility/UTF.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace {

namespace fs = std::filesystem;
using qelmediatypes::TickTime;

fs::path MediaFolder() {
    const char* set = std::getenv("CW_BENCH_MEDIA");
    fs::path folder = set && *set ? fs::path(set) : fs::temp_directory_path() / "cw-bench-media";
    fs::create_directories(folder);
    return folder;
}

// A clip of the pattern, written unless a readable one is there already.
std::string Footage(const char* name, int width, int height, int seconds, int keyInterval) {
    const std::string path = (MediaFolder() / name).string();
    Dravo::Media::MediaInfo info;
    if (Dravo::Media::ProbeFile(path, info) && info.width == width &&
        std::abs(info.duration.GetSeconds() - seconds) < 0.1)
        return path;
    Dravo::Media::SampleClipOptions options;
    options.width = width;
    options.height = height;
    options.frameRate = 30;
    options.frames = seconds * 30;
    options.keyInterval = keyInterval;
    options.crf = 23;
    if (!Dravo::Media::WriteSampleClip(path, options)) std::abort();
    return path;
}

// Camera-like key frames: one every second.
const std::string& Clip1080() {
    static const std::string path = Footage("hd-10s.mp4", 1920, 1080, 10, 30);
    return path;
}
const std::string& TenMinutes() {
    static const std::string path = Footage("hd-10min.mp4", 1920, 1080, 600, 30);
    return path;
}
// The encoder's default: a key frame every 250 frames.
const std::string& Clip1080DefaultGop() {
    static const std::string path = Footage("hd-10s-gop250.mp4", 1920, 1080, 10, 250);
    return path;
}
const std::string& TenMinutesDefaultGop() {
    static const std::string path = Footage("hd-10min-gop250.mp4", 1920, 1080, 600, 250);
    return path;
}
const std::string& ClipOf(const benchmark::State& state) {
    return state.range(0) == 250 ? Clip1080DefaultGop() : Clip1080();
}
const std::string& TenMinutesOf(const benchmark::State& state) {
    return state.range(0) == 250 ? TenMinutesDefaultGop() : TenMinutes();
}
// Arg: frames from one key frame to the next.
void Gops(benchmark::internal::Benchmark* b) { b->Arg(30)->Arg(250); }

// A strip's cell spans 12 s of the ten minutes: its picture may come from
// anywhere in that span before the cell's time.
const TickTime kStripCellSpan = TickTime::FromSeconds(12.0);

bool HaveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// CPU seconds of the programs this process has run and waited for.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the shell command once per iteration. The CPU column counts only
// this process, so the program's own CPU time (every thread, its start-up
// included) is the counter program_cpu_ms, per iteration.
void RunProgram(benchmark::State& state, const std::string& command, bool mustSucceed = true) {
    const double before = ChildrenCpuSeconds();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0 && mustSucceed) state.SkipWithError("the program failed");
    state.counters["program_cpu_ms"] =
        benchmark::Counter((ChildrenCpuSeconds() - before) * 1000.0, benchmark::Counter::kAvgIterations);
}

void ReportMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["cache_MB"] = static_cast<double>(Dravo::Media::GetFileFrameStats().cacheBytes) / (1024.0 * 1024.0);
}

// The seek-and-decode of one picture straight through the libraries, as
// "ffmpeg -ss T -i FILE -frames:v 1" does it (accurate seek, scaled).
std::vector<std::uint8_t> LibraryFrameAt(const std::string& path, double seconds, int width, int height) {
    std::vector<std::uint8_t> out;
    const Dravo::Testing::OpenedDecoder opened(path, AVMEDIA_TYPE_VIDEO, 0);
    if (!opened.IsOpen()) return out;
    AVFormatContext* input = opened.input;
    AVCodecContext* codec = opened.codec;
    const int stream = opened.stream;
    AVStream* s = opened.Stream();
    const std::int64_t target =
        av_rescale_q(static_cast<std::int64_t>(seconds * 1e6), AVRational{1, 1000000}, s->time_base);
    av_seek_frame(input, stream, target, AVSEEK_FLAG_BACKWARD);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool done = false;
    while (!done && av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        while (!done && avcodec_receive_frame(codec, frame) == 0) {
            if (frame->best_effort_timestamp >= target) {
                SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), width,
                                                 height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                out.resize(std::size_t(width) * height * 4);
                std::uint8_t* planes[1] = {out.data()};
                const int strides[1] = {width * 4};
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
                sws_freeContext(sws);
                done = true;
            }
            av_frame_unref(frame);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return out;
}

// First thumbnail (160 x 90) of the 1080p clip at 4.5 s, as the thumbnail
// generator asks for it: nothing open, nothing cached.
void BM_FirstThumbnailCold(benchmark::State& state) {
    const std::string path = ClipOf(state);
    for (auto _ : state) {
        Dravo::Media::ResetFileFrames();
        benchmark::DoNotOptimize(Dravo::Media::FileFrameNear(path, TickTime::FromSeconds(4.5),
                                                             Dravo::Media::kThumbnailTolerance, 160, 90));
    }
    ReportMemory(state);
}
BENCHMARK(BM_FirstThumbnailCold)->Apply(Gops)->Unit(benchmark::kMillisecond);

void BM_FirstThumbnailCold_Libraries(benchmark::State& state) {
    const std::string path = ClipOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(LibraryFrameAt(path, 4.5, 160, 90));
}
BENCHMARK(BM_FirstThumbnailCold_Libraries)->Apply(Gops)->Unit(benchmark::kMillisecond);

void BM_FirstThumbnailCold_FfmpegProgram(benchmark::State& state) {
    if (!HaveProgram("ffmpeg")) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    const std::string command = "ffmpeg -v error -y -ss 4.5 -i '" + ClipOf(state) + "' -frames:v 1 -s 160x90 '" +
                                (MediaFolder() / "thumb.png").string() + "'";
    RunProgram(state, command);
}
BENCHMARK(BM_FirstThumbnailCold_FfmpegProgram)->Apply(Gops)->Unit(benchmark::kMillisecond);

// 50 thumbnails evenly across ten minutes, in order, as a strip asks for
// them: each may be as far before its time as its cell spans.
void BM_StripOf50(benchmark::State& state) {
    const std::string path = TenMinutesOf(state);
    for (auto _ : state) {
        Dravo::Media::ResetFileFrames();
        for (int i = 0; i < 50; ++i)
            benchmark::DoNotOptimize(
                Dravo::Media::FileFrameNear(path, TickTime::FromSeconds(6.0 + 12.0 * i), kStripCellSpan, 160, 90));
    }
    ReportMemory(state);
}
BENCHMARK(BM_StripOf50)->Apply(Gops)->Unit(benchmark::kMillisecond);

// The same with exact frames, as before thumbnails took key frames.
void BM_StripOf50Exact(benchmark::State& state) {
    const std::string path = TenMinutesOf(state);
    for (auto _ : state) {
        Dravo::Media::ResetFileFrames();
        for (int i = 0; i < 50; ++i)
            benchmark::DoNotOptimize(Dravo::Media::FileFrameAt(path, TickTime::FromSeconds(6.0 + 12.0 * i), 160, 90));
    }
}
BENCHMARK(BM_StripOf50Exact)->Apply(Gops)->Unit(benchmark::kMillisecond);

void BM_StripOf50_Libraries(benchmark::State& state) {
    const std::string path = TenMinutesOf(state);
    for (auto _ : state)
        for (int i = 0; i < 50; ++i) benchmark::DoNotOptimize(LibraryFrameAt(path, 6.0 + 12.0 * i, 160, 90));
}
BENCHMARK(BM_StripOf50_Libraries)->Apply(Gops)->Unit(benchmark::kMillisecond);

void BM_StripOf50_Ffmpegthumbnailer(benchmark::State& state) {
    if (!HaveProgram("ffmpegthumbnailer")) {
        state.SkipWithError("ffmpegthumbnailer is not installed");
        return;
    }
    std::string commands;
    for (int i = 0; i < 50; ++i)
        commands += "ffmpegthumbnailer -s 160 -t " + std::to_string(6 + 12 * i) + " -i '" + TenMinutesOf(state) +
                    "' -o '" + (MediaFolder() / "strip.png").string() + "' >/dev/null 2>&1;";
    RunProgram(state, commands, false);
}
BENCHMARK(BM_StripOf50_Ffmpegthumbnailer)->Apply(Gops)->Unit(benchmark::kMillisecond);

// The quick plug-in's MP4 at 1080p: ultrafast, crf from quality 60.
Recipebox::PresetRecord QuickVideo1080p() {
    Recipebox::PresetRecord preset;
    preset.format = Recipebox::PresetFormat::kMP4;
    preset.width = 1920;
    preset.height = 1080;
    preset.frameRate = 30;
    preset.quality = 60;
    return preset;
}

// Ten seconds of 1080p footage through the export's render job (MP4, the
// quick plug-in's encoder settings: ultrafast, crf from quality 60). The
// export benchmarks count the CPU time of every thread of the process.
// Reversed, the clip's pictures play last first (its sound as it is): the
// reader decodes each second from its key frame once, keeping its frames.
void Export10s1080p(benchmark::State& state, bool reversed) {
    const std::string path = Clip1080();
    BE::MediaDescription d;
    if (Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(path), d) != Dravo::Media::kMedia_OK) std::abort();
    BE::Testing::ProjectBuilder project;
    project.SetMedia("Footage", d);
    project.Add("V1: Footage[0,10)^1\nA1: Footage[0,10)^1");
    if (reversed) {
        const auto clip = qelcore::classref::QueryInterfaceRef<BE::IClipTrackItem>(project.Item("Footage").get());
        if (!clip || !clip->GetChildClip() || !clip->GetChildClip()->GetClip()) std::abort();
        clip->GetChildClip()->GetClip()->SetReversed(true);
    }
    Dravo::SetProject(project.Project());
    Dravo::SetActiveSequence(project.Sequence());
    const Recipebox::PresetRecord preset = QuickVideo1080p();
    const std::string out = (MediaFolder() / "export.mp4").string();
    for (auto _ : state) {
        Dravo::Media::ResetFileFrames();
        qelcore::classref::InterfaceRef<Recipebox::RenderJob> job(
            new Recipebox::RenderJob(preset, project.Sequence(), qelcore::utility::UTF8to16(out), false));
        while (job->Step()) {
        }
    }
    ReportMemory(state);
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}
void BM_Export10s1080p(benchmark::State& state) { Export10s1080p(state, false); }
void BM_Export10s1080pReversed(benchmark::State& state) { Export10s1080p(state, true); }
BENCHMARK(BM_Export10s1080p)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_Export10s1080pReversed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A figure of /proc/self/status in MB: "VmRSS:" now, "VmHWM:" the peak so far.
double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}

// Ten exports in a row of a 20 s 1080p movie of twenty one-second clips
// from twelve files, each clip with its sound, as the editor runs them one
// after the other (the host keeps the last job until the next starts): the
// process's resident memory before the first, after the first and the tenth,
// and its peak.
void BM_TenExportsMemory(benchmark::State& state) {
    constexpr int kFiles = 12, kClips = 20;
    const std::string source = Footage("hd-20s.mp4", 1920, 1080, 20, 30);
    BE::Testing::ProjectBuilder project;
    std::string video = "V1:", sound = "A1:";
    for (int i = 0; i < kFiles; ++i) {
        // Copies: to the editor, files of their own.
        const fs::path copy = MediaFolder() / ("hd-20s-" + std::to_string(i) + ".mp4");
        if (!fs::exists(copy)) fs::copy_file(source, copy);
        BE::MediaDescription d;
        if (Dravo::Media::DescribeFile(qelcore::utility::UTF8to16(copy.string()), d) != Dravo::Media::kMedia_OK)
            std::abort();
        project.SetMedia("f" + std::to_string(i), d);
    }
    for (int i = 0; i < kClips; ++i) {
        const std::string span = "f" + std::to_string(i % kFiles) + "[" + std::to_string(i) + "," +
                                 std::to_string(i + 1) + ")^" + std::to_string(i + 1);
        video += " " + span;
        sound += " " + span;
    }
    project.Add(video + "\n" + sound);
    Dravo::SetProject(project.Project());
    Dravo::SetActiveSequence(project.Sequence());
    const Recipebox::PresetRecord preset = QuickVideo1080p();
    const std::string out = (MediaFolder() / "export-ten.mp4").string();
    const double before = StatusMegabytes("VmRSS:");
    double afterFirst = 0, afterLast = 0;
    for (auto _ : state) {
        qelcore::classref::InterfaceRef<Recipebox::RenderJob> job;
        for (int i = 0; i < 10; ++i) {
            job = qelcore::classref::InterfaceRef<Recipebox::RenderJob>(
                new Recipebox::RenderJob(preset, project.Sequence(), qelcore::utility::UTF8to16(out), false));
            while (job->Step()) {
            }
            if (job->GetResult() != 0) state.SkipWithError("the export failed");
            (i == 0 ? afterFirst : afterLast) = StatusMegabytes("VmRSS:");
        }
    }
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_first_MB"] = afterFirst;
    state.counters["rss_after_tenth_MB"] = afterLast;
    state.counters["rss_peak_MB"] = StatusMegabytes("VmHWM:");
    state.counters["growth_per_export_MB"] = (afterLast - afterFirst) / 9.0;
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}
BENCHMARK(BM_TenExportsMemory)->Unit(benchmark::kSecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// The transcode the ffmpeg program does for the same settings, straight
// through the libraries: decode, convert to 4:2:0, encode, write; the sound
// decoded and encoded again as AAC at 192 kb/s (the footage's sound is AAC
// in blocks the encoder takes as they come, as the program's filters pass them).
bool LibraryTranscode(const std::string& from, const std::string& to) {
    const Dravo::Testing::OpenedDecoder opened(from, AVMEDIA_TYPE_VIDEO, 0);
    if (!opened.IsOpen()) return false;
    AVFormatContext* input = opened.input;
    AVCodecContext* decoder = opened.codec;
    const int stream = opened.stream;
    AVFormatContext* output = nullptr;
    avformat_alloc_output_context2(&output, nullptr, "mp4", to.c_str());
    const AVCodec* h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    AVStream* os = avformat_new_stream(output, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(h264);
    encoder->width = 1920;
    encoder->height = 1080;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = AVRational{1, 30};
    encoder->framerate = AVRational{30, 1};
    encoder->gop_size = 30;
    if (output->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(encoder->priv_data, "preset", "ultrafast", 0);
    av_opt_set_int(encoder->priv_data, "crf", 27, 0);
    avcodec_open2(encoder, h264, nullptr);
    avcodec_parameters_from_context(os->codecpar, encoder);
    os->time_base = encoder->time_base;
    const Dravo::Testing::OpenedDecoder sound(from, AVMEDIA_TYPE_AUDIO, 0);
    if (!sound.IsOpen() || sound.codec->sample_fmt != AV_SAMPLE_FMT_FLTP) return false;
    AVCodecContext* aac = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_AAC));
    aac->sample_fmt = AV_SAMPLE_FMT_FLTP;
    aac->sample_rate = sound.codec->sample_rate;
    av_channel_layout_copy(&aac->ch_layout, &sound.codec->ch_layout);
    aac->bit_rate = 192000;
    aac->time_base = AVRational{1, aac->sample_rate};
    if (output->oformat->flags & AVFMT_GLOBALHEADER) aac->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(aac, aac->codec, nullptr) < 0) return false;
    AVStream* as = avformat_new_stream(output, nullptr);
    avcodec_parameters_from_context(as->codecpar, aac);
    as->time_base = aac->time_base;
    avio_open(&output->pb, to.c_str(), AVIO_FLAG_WRITE);
    if (avformat_write_header(output, nullptr) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    AVPacket* encoded = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    AVFrame* yuv = av_frame_alloc();
    yuv->format = AV_PIX_FMT_YUV420P;
    yuv->width = 1920;
    yuv->height = 1080;
    av_frame_get_buffer(yuv, 0);
    SwsContext* sws = nullptr;
    std::int64_t pts = 0;
    const auto drain = [&](AVFrame* f) {
        avcodec_send_frame(encoder, f);
        while (avcodec_receive_packet(encoder, encoded) == 0) {
            av_packet_rescale_ts(encoded, encoder->time_base, os->time_base);
            encoded->stream_index = os->index;
            av_interleaved_write_frame(output, encoded);
        }
    };
    const auto take = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format), 1920, 1080,
                                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
            av_frame_make_writable(yuv);
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, yuv->data, yuv->linesize);
            yuv->pts = pts++;
            drain(yuv);
            av_frame_unref(frame);
        }
    };
    // The sound: read from its own opening of the file, a second of it for
    // each second of pictures, so the muxer interleaves as it goes.
    AVFrame* samples = av_frame_alloc();
    std::int64_t samplePts = 0;
    bool soundRead = false;
    const auto drainSound = [&](AVFrame* f) {
        avcodec_send_frame(aac, f);
        while (avcodec_receive_packet(aac, encoded) == 0) {
            av_packet_rescale_ts(encoded, aac->time_base, as->time_base);
            encoded->stream_index = as->index;
            av_interleaved_write_frame(output, encoded);
        }
    };
    const auto takeSound = [&] {
        while (avcodec_receive_frame(sound.codec, samples) == 0) {
            samples->pts = samplePts;
            samplePts += samples->nb_samples;
            drainSound(samples);
            av_frame_unref(samples);
        }
    };
    const auto soundUntil = [&](std::int64_t pictures, bool all) {
        while (!soundRead && (all || samplePts * 30 < pictures * aac->sample_rate)) {
            if (av_read_frame(sound.input, packet) < 0) {
                avcodec_send_packet(sound.codec, nullptr);
                soundRead = true;
            } else {
                if (packet->stream_index == sound.stream) avcodec_send_packet(sound.codec, packet);
                av_packet_unref(packet);
            }
            takeSound();
        }
    };
    while (av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == stream) avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        take();
        soundUntil(pts, false);
    }
    avcodec_send_packet(decoder, nullptr);
    take();
    drain(nullptr);
    soundUntil(pts, true);
    drainSound(nullptr);
    av_write_trailer(output);
    av_frame_free(&samples);
    avcodec_free_context(&aac);
    sws_freeContext(sws);
    av_frame_free(&yuv);
    av_frame_free(&frame);
    av_packet_free(&encoded);
    av_packet_free(&packet);
    avcodec_free_context(&encoder);
    avio_closep(&output->pb);
    avformat_free_context(output);
    return pts > 0;
}

void BM_Export10s1080p_Libraries(benchmark::State& state) {
    const std::string out = (MediaFolder() / "export-libraries.mp4").string();
    for (auto _ : state)
        if (!LibraryTranscode(Clip1080(), out)) state.SkipWithError("the transcode failed");
}
BENCHMARK(BM_Export10s1080p_Libraries)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_Export10s1080p_FfmpegProgram(benchmark::State& state) {
    if (!HaveProgram("ffmpeg")) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    const std::string command = "ffmpeg -v error -y -i '" + Clip1080() +
                                "' -c:v libx264 -preset ultrafast -crf 27 -g 30 -pix_fmt yuv420p -c:a aac -b:a 192k '" +
                                (MediaFolder() / "export-ffmpeg.mp4").string() + "'";
    RunProgram(state, command);
}
BENCHMARK(BM_Export10s1080p_FfmpegProgram)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
