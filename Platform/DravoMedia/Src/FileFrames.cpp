#include "DravoMedia/FileFrames.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "AVInput.h"
#include "DravoMedia/FrameCache.h"
#include "DravoMedia/VideoReader.h"

namespace Dravo::Media {

namespace {

// A file's identity: a rewritten file is another file.
struct Version {
    std::int64_t size = -1;
    std::int64_t modified = 0;
    friend bool operator==(const Version&, const Version&) = default;
};

bool VersionOf(const std::string& path, Version& v) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    v.size = st.st_size;
    v.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

struct OpenReader {
    std::mutex mutex;  // held while decoding
    Version version;
    std::unique_ptr<VideoReader> reader;
    std::uint64_t lastUse = 0;
};

struct Probe {
    Version version;
    bool ok = false;
    MediaInfo info;
};

struct State {
    std::mutex mutex;
    FrameCache cache{kDefaultFrameCacheBytes};
    std::map<std::string, std::shared_ptr<OpenReader>> readers;
    std::map<std::string, Probe> probes;
    std::set<std::string> readAsMedia;
    std::uint64_t clock = 0;
    std::int64_t decoded = 0;  // pictures all readers produced
    std::int64_t hits = 0;
};

State& TheState() {
    static State state;
    return state;
}

// Probes are few per file; the table forgets the oldest beyond this.
constexpr std::size_t kMaxProbes = 1024;

std::shared_ptr<OpenReader> ReaderFor(State& s, const std::string& path, const Version& version) {
    std::lock_guard lock(s.mutex);
    auto it = s.readers.find(path);
    if (it != s.readers.end() && it->second->version == version) {
        it->second->lastUse = ++s.clock;
        return it->second;
    }
    auto entry = std::make_shared<OpenReader>();
    entry->version = version;
    entry->lastUse = ++s.clock;
    if (it != s.readers.end()) s.readers.erase(it);
    while (s.readers.size() >= kMaxOpenReaders) {
        auto oldest = std::min_element(s.readers.begin(), s.readers.end(), [](const auto& a, const auto& b) {
            return a.second->lastUse < b.second->lastUse;
        });
        s.readers.erase(oldest);  // a thread still decoding with it keeps it alive
    }
    s.readers.emplace(path, entry);
    return entry;
}

}  // namespace

namespace {

std::optional<Probe> RememberedProbe(State& s, const std::string& path, const Version& version) {
    std::lock_guard lock(s.mutex);
    const auto it = s.probes.find(path);
    if (it == s.probes.end() || !(it->second.version == version)) return std::nullopt;
    return it->second;
}

void Remember(State& s, const std::string& path, const Probe& probe) {
    std::lock_guard lock(s.mutex);
    if (s.probes.size() >= kMaxProbes) s.probes.clear();
    s.probes[path] = probe;
    if (probe.ok) {
        if (s.readAsMedia.size() >= kMaxProbes) s.readAsMedia.clear();
        s.readAsMedia.insert(path);
    }
}

Probe ProbeOf(const std::string& path, const Version& version) {
    Probe probe;
    probe.version = version;
    probe.ok = ProbeFile(path, probe.info);
    return probe;
}

// The file's open reader, opened when it is not, with its lock held. A file
// not probed yet is not opened a second time to probe it: the reader's own
// opening answers the probe, and the picture the caller decodes next is the
// probe's check (Settle records the answer).
class ReaderTurn {
public:
    ReaderTurn(State& s, const std::string& path, const Version& version, bool probed)
        : mState(s), mPath(path), mVersion(version), mProbed(probed), mEntry(ReaderFor(s, path, version)),
          mLock(mEntry->mutex) {
        if (mEntry->reader) return;
        if (mProbed) {
            mEntry->reader = VideoReader::Open(path);
            return;
        }
        VideoReader::Probe probe;
        mEntry->reader = VideoReader::OpenProbing(path, probe);
        if (probe.settled) {
            mProbed = true;
            Remember(mState, mPath, Probe{mVersion, probe.ok, probe.info});
        }
    }
    ReaderTurn(const ReaderTurn&) = delete;
    ReaderTurn& operator=(const ReaderTurn&) = delete;

    VideoReader* Reader() const { return mEntry->reader.get(); }
    // After the caller's decode: a picture came, or the file is probed in
    // full for the answer a probe gives (pictures that do not decode there).
    void Settle(bool decoded) {
        if (mProbed) return;
        mProbed = true;
        if (decoded) {
            Probe probe;
            probe.version = mVersion;
            probe.ok = true;
            probe.info = mEntry->reader->GetInfo();
            Remember(mState, mPath, probe);
        } else {
            Remember(mState, mPath, ProbeOf(mPath, mVersion));
        }
    }

private:
    State& mState;
    const std::string& mPath;
    const Version mVersion;
    bool mProbed;
    std::shared_ptr<OpenReader> mEntry;
    std::lock_guard<std::mutex> mLock;
};

// What is known of the file before its reader is used: false when it is
// known not to be video this engine decodes.
bool MayHaveVideo(const std::optional<Probe>& probe) { return !probe || (probe->ok && probe->info.hasVideo); }

}  // namespace

bool FileInfo(const std::string& path, MediaInfo& info) {
    Version version;
    if (!VersionOf(path, version)) return false;
    State& s = TheState();
    std::optional<Probe> probe = RememberedProbe(s, path, version);
    if (!probe) {
        probe = ProbeOf(path, version);
        Remember(s, path, *probe);
    }
    info = probe->info;
    return probe->ok;
}

namespace {

// A picture from the cache or the file's reader; a tolerance above zero
// takes a frame shown at most that much before the time, kept apart from
// the exact frames.
Frix::VideoFrameRef CachedFrame(const std::string& path, qelmediatypes::TickTime time,
                                qelmediatypes::TickTime tolerance, std::int32_t width, std::int32_t height) {
    Version version;
    if (width <= 0 || height <= 0 || width > kMaxVideoSide || height > kMaxVideoSide || !VersionOf(path, version))
        return {};
    State& s = TheState();
    const std::optional<Probe> probe = RememberedProbe(s, path, version);
    if (!MayHaveVideo(probe)) return {};
    ReaderTurn turn(s, path, version, probe.has_value());
    VideoReader* reader = turn.Reader();
    if (!reader) return {};
    const bool near = tolerance > qelmediatypes::kTime_Zero;
    const std::int64_t index = reader->FrameIndexAt(time);
    const std::string file = path + '\n' + std::to_string(version.modified);
    const FrameCache::Key key{near ? file + "\n~" + std::to_string(tolerance.GetTicks()) : file, index, width, height};
    if (auto kept = s.cache.Find(key)) {
        turn.Settle(true);
        std::lock_guard lock(s.mutex);
        ++s.hits;
        return kept;
    }
    const std::int64_t before = reader->GetDecodedCount();
    Frix::VideoFrameRef frame =
        near ? reader->FrameNear(time, tolerance, width, height) : reader->FrameAt(time, width, height);
    turn.Settle(frame.get() != nullptr);
    {
        std::lock_guard lock(s.mutex);
        s.decoded += reader->GetDecodedCount() - before;
    }
    s.cache.Insert(key, frame);
    return frame;
}

}  // namespace

Frix::VideoFrameRef FileFrameAt(const std::string& path, qelmediatypes::TickTime time, std::int32_t width,
                                std::int32_t height) {
    return CachedFrame(path, time, qelmediatypes::kTime_Zero, width, height);
}

Frix::VideoFrameRef FileFrameNear(const std::string& path, qelmediatypes::TickTime time,
                                  qelmediatypes::TickTime tolerance, std::int32_t width, std::int32_t height) {
    return CachedFrame(path, time, tolerance, width, height);
}

namespace {

// Runs read with the file's open reader (opened when it is not), counting
// the pictures it decodes; false when the file is not video.
template <typename Read>
bool WithReader(const std::string& path, const Read& read) {
    Version version;
    if (!VersionOf(path, version)) return false;
    State& s = TheState();
    const std::optional<Probe> probe = RememberedProbe(s, path, version);
    if (!MayHaveVideo(probe)) return false;
    ReaderTurn turn(s, path, version, probe.has_value());
    VideoReader* reader = turn.Reader();
    if (!reader) return false;
    const std::int64_t before = reader->GetDecodedCount();
    const bool ok = read(*reader);
    // A 4:2:0 read that declines a picture of another shape has still decoded it.
    turn.Settle(reader->GetDecodedCount() > before || ok);
    std::lock_guard lock(s.mutex);
    s.decoded += reader->GetDecodedCount() - before;
    return ok;
}

}  // namespace

bool ReadFileFrameRGB(const std::string& path, qelmediatypes::TickTime time, std::int32_t width, std::int32_t height,
                      std::uint8_t* rgb, std::ptrdiff_t stride) {
    return WithReader(path, [&](VideoReader& reader) { return reader.ReadRGB(time, width, height, rgb, stride); });
}

bool ReadFileFrameYUV420(const std::string& path, qelmediatypes::TickTime time, std::int32_t width,
                         std::int32_t height, std::uint8_t* const planes[3], const int strides[3]) {
    return WithReader(path,
                      [&](VideoReader& reader) { return reader.ReadYUV420(time, width, height, planes, strides); });
}

bool WasReadAsMedia(const std::string& path) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.readAsMedia.count(path) != 0;
}

FileFrameStats GetFileFrameStats() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    FileFrameStats stats;
    stats.decodedFrames = s.decoded;
    stats.cacheHits = s.hits;
    stats.cacheBytes = s.cache.GetBytes();
    stats.openReaders = s.readers.size();
    stats.filesOpened = detail::OpenedFileCount();
    return stats;
}

void SetFrameCacheLimit(std::size_t bytes) { TheState().cache.SetLimit(bytes); }

void CloseFileReaders() {
    State& s = TheState();
    std::map<std::string, std::shared_ptr<OpenReader>> closing;
    {
        std::lock_guard lock(s.mutex);
        closing.swap(s.readers);
    }
    // Closed outside the lock: closing a decoder joins its threads.
}

void ResetFileFrames() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.readers.clear();
    s.probes.clear();
    s.readAsMedia.clear();
    s.cache.Clear();
    s.decoded = 0;
    s.hits = 0;
}

}  // namespace Dravo::Media
