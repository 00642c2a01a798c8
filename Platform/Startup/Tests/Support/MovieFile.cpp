/*
 * Opens a movie with libavformat and returns the length and time per frame of its first video
 * stream, with any failure as text in problem.
 */
#include "MovieFile.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/rational.h>
}

namespace startup_desktop_test {

// What the media libraries find in the file.
MovieFacts ReadMovie(const std::filesystem::path& file) {
    MovieFacts facts;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) {
        facts.problem = "libavformat cannot open it";
        return facts;
    }
    // No return here, since the open context must still reach the close below.
    if (avformat_find_stream_info(format, nullptr) < 0) facts.problem = "no stream information";
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
        facts.hasVideo = true;
        // Stream durations count time_base ticks: 180000 at 1/90000 is 2 seconds. Otherwise the
        // container's length is used, in AV_TIME_BASE units.
        facts.seconds = stream->duration > 0 ? double(stream->duration) * av_q2d(stream->time_base)
                                             : double(format->duration) / AV_TIME_BASE;
        const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        // 25/1 gives 0.04; 0 means no known rate.
        facts.frameSeconds = rate.num > 0 ? 1.0 / av_q2d(rate) : 0;
        break;
    }
    avformat_close_input(&format);
    return facts;
}

}  // namespace startup_desktop_test
