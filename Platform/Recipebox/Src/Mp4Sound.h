#pragma once
// The AAC sound of an MP4 being written, encoded on a thread of its own
// while the pictures are rendered and encoded: the encoder takes blocks of
// the sample stream however it is handed in, so the blocks, the packets and
// (the muxer ordering packets by time) the file are those of encoding in
// line. The samples waiting are bounded, so the sound stays close to the
// pictures in the file as it is written.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Recipebox {

class Mp4Sound {
public:
    // muxing guards every write to the format, the pictures' too.
    Mp4Sound(AVFormatContext* format, std::mutex& muxing, int sampleRate, int channels);
    ~Mp4Sound();
    Mp4Sound(const Mp4Sound&) = delete;
    Mp4Sound& operator=(const Mp4Sound&) = delete;

    // Adds the stream and opens the encoder; before the header is written.
    bool Open();
    // Starts encoding; after the header is written.
    bool Start();
    // count frames of interleaved samples; waits while a second of sound is
    // already waiting. False once encoding or writing has failed.
    bool Add(const std::vector<float>& samples, std::int64_t count);
    // Encodes what is left (the last block short) and the encoder's delay,
    // and stops the thread; false when anything failed.
    bool Finish();

private:
    void Run();
    // Sends the whole blocks waiting (all: the short last one too).
    bool EncodeBlocks(bool all);
    bool Send(AVFrame* frame);
    void Stop();

    AVFormatContext* mFormat;
    std::mutex& mMuxing;
    int mSampleRate;
    int mChannels;
    AVCodecContext* mCodec = nullptr;
    AVStream* mStream = nullptr;
    AVFrame* mFrame = nullptr;
    AVPacket* mPacket = nullptr;
    std::int64_t mNextSample = 0;
    std::vector<float> mEncoding;  // the thread's: interleaved, not yet a whole block

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<float> mWaiting;  // handed in, not yet taken by the thread
    bool mFinishing = false;
    bool mAbandoned = false;
    bool mFailed = false;
    bool mDone = false;
    std::thread mThread;
};

}  // namespace Recipebox
