#include "DravoMedia/FileFrames.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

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

bool FileInfo(const std::string& path, MediaInfo& info) {
    Version version;
    if (!VersionOf(path, version)) return false;
    State& s = TheState();
    {
        std::lock_guard lock(s.mutex);
        const auto it = s.probes.find(path);
        if (it != s.probes.end() && it->second.version == version) {
            info = it->second.info;
            return it->second.ok;
        }
    }
    Probe probe;
    probe.version = version;
    probe.ok = ProbeFile(path, probe.info);
    std::lock_guard lock(s.mutex);
    if (s.probes.size() >= kMaxProbes) s.probes.clear();
    s.probes[path] = probe;
    if (probe.ok) {
        if (s.readAsMedia.size() >= kMaxProbes) s.readAsMedia.clear();
        s.readAsMedia.insert(path);
    }
    info = probe.info;
    return probe.ok;
}

namespace {

// A picture from the cache or the file's reader; a tolerance above zero
// takes a frame shown at most that much before the time, kept apart from
// the exact frames.
Frix::VideoFrameRef CachedFrame(const std::string& path, qelmediatypes::TickTime time,
                                qelmediatypes::TickTime tolerance, std::int32_t width, std::int32_t height) {
    MediaInfo info;
    if (!FileInfo(path, info) || !info.hasVideo || width <= 0 || height <= 0 || width > kMaxVideoSide ||
        height > kMaxVideoSide)
        return {};
    Version version;
    if (!VersionOf(path, version)) return {};
    State& s = TheState();
    auto entry = ReaderFor(s, path, version);
    std::lock_guard decoding(entry->mutex);
    if (!entry->reader) {
        entry->reader = VideoReader::Open(path);
        if (!entry->reader) return {};
    }
    const bool near = tolerance > qelmediatypes::kTime_Zero;
    const std::int64_t index = entry->reader->FrameIndexAt(time);
    const std::string file = path + '\n' + std::to_string(version.modified);
    const FrameCache::Key key{near ? file + "\n~" + std::to_string(tolerance.GetTicks()) : file, index, width, height};
    if (auto kept = s.cache.Find(key)) {
        std::lock_guard lock(s.mutex);
        ++s.hits;
        return kept;
    }
    const std::int64_t before = entry->reader->GetDecodedCount();
    Frix::VideoFrameRef frame = near ? entry->reader->FrameNear(time, tolerance, width, height)
                                     : entry->reader->FrameAt(time, width, height);
    {
        std::lock_guard lock(s.mutex);
        s.decoded += entry->reader->GetDecodedCount() - before;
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
    MediaInfo info;
    Version version;
    if (!FileInfo(path, info) || !info.hasVideo || !VersionOf(path, version)) return false;
    State& s = TheState();
    auto entry = ReaderFor(s, path, version);
    std::lock_guard decoding(entry->mutex);
    if (!entry->reader) {
        entry->reader = VideoReader::Open(path);
        if (!entry->reader) return false;
    }
    const std::int64_t before = entry->reader->GetDecodedCount();
    const bool ok = read(*entry->reader);
    std::lock_guard lock(s.mutex);
    s.decoded += entry->reader->GetDecodedCount() - before;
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
    return stats;
}

void SetFrameCacheLimit(std::size_t bytes) { TheState().cache.SetLimit(bytes); }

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
