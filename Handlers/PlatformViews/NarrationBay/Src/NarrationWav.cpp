/*
 * Writes a mono 16-bit PCM WAV file while its samples are still arriving. Create claims an unused
 * numbered name and writes a header with length zero, Append adds converted samples behind it, and
 * Finish goes back to rewrite the header with the real length. Discard closes and deletes the file
 * instead. A non-null mFile means the file is open; after Finish or Discard, Append returns false.
 */
#include "NarrationBay/NarrationWav.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

namespace NarrationBay {

namespace {

constexpr std::uint32_t kHeaderBytes = 44;

// Least significant byte first on whatever host: 48000 is 0xBB80 and is stored as 80 BB 00 00.
void PutU32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutU16(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 2; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::array<unsigned char, kHeaderBytes> Header(std::uint32_t dataBytes) {
    std::array<unsigned char, kHeaderBytes> h{};
    std::memcpy(&h[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the data: 50 for
    // 14 data bytes.
    PutU32(&h[4], 36 + dataBytes);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    PutU32(&h[16], 16);
    PutU16(&h[20], 1);  // PCM
    PutU16(&h[22], 1);  // one channel
    PutU32(&h[24], kNarrationRate);
    PutU32(&h[28], kNarrationRate * 2);
    PutU16(&h[32], 2);
    PutU16(&h[34], 16);
    std::memcpy(&h[36], "data", 4);
    PutU32(&h[40], dataBytes);
    return h;
}

}  // namespace

std::unique_ptr<NarrationWav> NarrationWav::Create(const std::filesystem::path& folder, std::string& reason) {
    for (int n = 1; n <= kMaxNarrationNames; ++n) {
        const std::filesystem::path path = folder / ("Narration " + std::to_string(n) + ".wav");
        // Exclusive creation: a name someone holds (a file, a link, a
        // folder) is passed over, never opened.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name moves on to the next number; another error ends the search at
            // once.
            if (errno == EEXIST) continue;
            reason = "The narration cannot be saved in " + folder.string() + ": " +
                     std::error_code(errno, std::generic_category()).message() + ".";
            return nullptr;
        }
        std::FILE* file = ::fdopen(fd, "wb");
        if (!file) {
            ::close(fd);
            ::unlink(path.c_str());
            reason = "The narration file could not be opened.";
            return nullptr;
        }
        std::unique_ptr<NarrationWav> wav(new NarrationWav(path, file));
        const auto header = Header(0);
        if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
            wav->Discard();
            reason = "The narration file could not be written.";
            return nullptr;
        }
        return wav;
    }
    reason = "The folder " + folder.string() + " holds too many narrations already.";
    return nullptr;
}

NarrationWav::~NarrationWav() {
    if (mFile) Finish();
}

bool NarrationWav::Append(const float* samples, std::int64_t frames) {
    // With nothing to add, the answer is whether the file can still take samples.
    if (!mFile || mFailed || !samples || frames <= 0) return mFile && !mFailed;
    // Cuts the block to the room left; frames beyond the longest narration are dropped without an
    // error.
    frames = std::min(frames, kMaxNarrationSeconds * kNarrationRate - mFrames);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)) * 2);
    for (std::int64_t i = 0; i < frames; ++i) {
        // A NaN would pass through clamp and has no defined rounding, so samples that are not
        // finite become silence.
        const float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        PutU16(&bytes[static_cast<std::size_t>(i) * 2], static_cast<std::uint16_t>(s));
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), mFile) != bytes.size()) {
        mFailed = true;
        return false;
    }
    mFrames += frames;
    return true;
}

bool NarrationWav::Finish() {
    if (!mFile) return false;
    const auto header = Header(static_cast<std::uint32_t>(mFrames * 2));
    bool written = !mFailed && std::fseek(mFile, 0, SEEK_SET) == 0 &&
                   std::fwrite(header.data(), 1, header.size(), mFile) == header.size();
    // fclose stands first so that the file is closed even after a failed write, and its result
    // counts because it flushes buffered bytes.
    written = std::fclose(mFile) == 0 && written;
    mFile = nullptr;
    return written;
}

void NarrationWav::Discard() {
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
    std::error_code ignored;
    std::filesystem::remove(mPath, ignored);
}

}  // namespace NarrationBay
