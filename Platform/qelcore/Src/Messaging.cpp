#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/threads/RecursiveMutex.h"

namespace qelcore::messaging {

MessageID HashMessageTypeNameToMessageID(const char* typeName) {
    std::uint32_t h = 2166136261u;
    for (const char* p = typeName; p && *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    return h;
}

namespace {
// One registration. Broadcasts take a snapshot of these; clearing `alive`
// keeps a listener removed mid-broadcast from being called afterwards.
struct Entry {
    Listener* listener;
    bool alive = true;
};
struct Station {
    std::vector<std::shared_ptr<Entry>> entries;
    bool disposed = false;
};
}  // namespace

// Friend of Listener so it can keep each listener's station list.
class StationRegistry {
public:
    static StationRegistry& Get() {
        static auto* registry = new StationRegistry();  // outlives static listeners
        return *registry;
    }

    threads::RecursiveMutex mutex;
    std::unordered_map<ImmutableString, Station> stations;
    std::atomic<std::uint64_t> uniqueCounter{0};

    static void Forget(Listener* l, const ImmutableString& station) {
        auto& v = l->mStations;
        v.erase(std::remove(v.begin(), v.end(), station), v.end());
    }
    static void Remember(Listener* l, const ImmutableString& station) { l->mStations.push_back(station); }
    static std::vector<ImmutableString> StationsOf(Listener* l) { return l->mStations; }

    // Removes the listener from one station; the caller holds the lock.
    void RemoveLocked(const ImmutableString& name, Listener* l) {
        auto it = stations.find(name);
        if (it == stations.end()) return;
        auto& entries = it->second.entries;
        for (auto e = entries.begin(); e != entries.end(); ++e) {
            if ((*e)->listener == l) {
                (*e)->alive = false;
                entries.erase(e);
                Forget(l, name);
                return;
            }
        }
    }
};

Listener::~Listener() {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    for (const auto& station : StationRegistry::StationsOf(this)) r.RemoveLocked(station, this);
}

void RegisterStation(const ImmutableString& station) {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    r.stations[station].disposed = false;
}

ImmutableString RegisterUniqueStation() {
    StationRegistry& r = StationRegistry::Get();
    const auto n = ++r.uniqueCounter;
    ImmutableString name("qelcore.unique.station." + std::to_string(n));
    RegisterStation(name);
    return name;
}

void DisposeStation(const ImmutableString& station) {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    auto it = r.stations.find(station);
    if (it == r.stations.end() || it->second.disposed) return;
    for (auto& e : it->second.entries) {
        e->alive = false;
        StationRegistry::Forget(e->listener, station);
    }
    it->second.entries.clear();
    it->second.disposed = true;
}

bool StationExists(const ImmutableString& station) {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    auto it = r.stations.find(station);
    return it != r.stations.end() && !it->second.disposed;
}

void AddListener(const ImmutableString& station, Listener* listener) {
    if (!listener) return;
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    Station& s = r.stations[station];
    if (s.disposed) return;
    for (const auto& e : s.entries)
        if (e->listener == listener) return;
    s.entries.push_back(std::make_shared<Entry>(Entry{listener}));
    StationRegistry::Remember(listener, station);
}

void RemoveListener(const ImmutableString& station, Listener* listener) {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    r.RemoveLocked(station, listener);
}

std::size_t GetListenerCount(const ImmutableString& station) {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    auto it = r.stations.find(station);
    return it == r.stations.end() ? 0 : it->second.entries.size();
}

void BroadcastMessage(const ImmutableString& station, const Message& message) {
    StationRegistry& r = StationRegistry::Get();
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
        threads::RecursiveMutexLock lock(r.mutex);
        auto it = r.stations.find(station);
        if (it == r.stations.end() || it->second.disposed) return;
        snapshot = it->second.entries;
    }
    for (const auto& e : snapshot) {
        Listener* l = nullptr;
        {
            threads::RecursiveMutexLock lock(r.mutex);
            if (e->alive) l = e->listener;
        }
        if (l) l->ListenToMessage(message);
    }
}

void PostMessageToUIThread(const ImmutableString& station, const Message& message) {
    std::shared_ptr<Message> copy(message.Clone());
    threads::AsyncCallFromMainThread([station, copy] { BroadcastMessage(station, *copy); });
}

}  // namespace qelcore::messaging
