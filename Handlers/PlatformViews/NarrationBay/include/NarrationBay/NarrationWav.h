#pragma once
// The file a narration is recorded into: a WAV (16-bit PCM, one channel,
// kNarrationRate) under a name of the folder nobody holds yet ("Narration
// 1.wav", "Narration 2.wav", ...), made with exclusive creation so that an
// existing file is never written over, even one that appears between the
// look and the write. Samples are written as they arrive; Finish puts the
// lengths into the header. At most kMaxNarrationSeconds are kept: the
// sound after that is dropped and IsFull answers true.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace NarrationBay {

inline constexpr int kNarrationRate = 48000;
inline constexpr std::int64_t kMaxNarrationSeconds = 30 * 60;
// Names tried before the folder is taken as full of narrations.
inline constexpr int kMaxNarrationNames = 10000;

class NarrationWav {
public:
    // The new file in the folder; empty, with the reason in words, when no
    // name is free or the folder cannot be written.
    static std::unique_ptr<NarrationWav> Create(const std::filesystem::path& folder, std::string& reason);
    ~NarrationWav();
    NarrationWav(const NarrationWav&) = delete;
    NarrationWav& operator=(const NarrationWav&) = delete;

    const std::filesystem::path& GetPath() const { return mPath; }
    std::int64_t GetFrames() const { return mFrames; }
    bool IsFull() const { return mFrames >= kMaxNarrationSeconds * kNarrationRate; }
    // Appends frames of float samples (-1 to 1, clipped). False when the
    // file could not be written; the file then stays as far as it got.
    bool Append(const float* samples, std::int64_t frames);
    // Writes the header's lengths and closes the file. False when that failed.
    bool Finish();
    // Closes and deletes the file (a recording that is thrown away).
    void Discard();

private:
    NarrationWav(std::filesystem::path path, std::FILE* file) : mPath(std::move(path)), mFile(file) {}

    std::filesystem::path mPath;
    std::FILE* mFile;
    std::int64_t mFrames = 0;
    bool mFailed = false;
};

}  // namespace NarrationBay
