#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/StationRegistry.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/threads/RecursiveMutex.h"

namespace qelcore::messaging {

MessageID HashMessageTypeNameToMessageID(const char* typeName) {
    std::uint32_t h = 2166136261u;
    for (const char* p = typeName; p && *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    return h;
}

namespace {

#ifndef NDEBUG
// Id -> the class first seen with it. One class may show up with several
// type_info objects (one per library) but always with one name; classes in
// anonymous namespaces share their name with unrelated classes of other files.
struct KnownMessageType {
    std::string name;
    const std::type_info* type;
};
bool IsAnonymousNamespaceName(const char* name) { return std::strstr(name, "_GLOBAL__N_") != nullptr; }

void CheckMessageType(MessageID id, const std::type_info& type) {
    static auto* mutex = new std::mutex();
    static auto* known = new std::map<MessageID, KnownMessageType>();
    bool collision = false;
    {
        std::lock_guard lock(*mutex);
        auto [it, inserted] = known->emplace(id, KnownMessageType{type.name(), &type});
        if (inserted) return;
        const bool sameName = it->second.name == type.name();
        collision = !sameName || (it->second.type != &type && IsAnonymousNamespaceName(type.name()));
    }
    if (collision)
        debug::BreakAfterContractDialog((std::string("message id collision: ") + type.name()).c_str(), __FILE__,
                                        __func__);
}
#endif

// One registration. Broadcasts take a snapshot of these; clearing `alive`
// keeps a listener removed mid-broadcast from being called afterwards.
struct Entry {
    Listener* listener;
    bool alive = true;
};
struct Station {
    std::vector<std::shared_ptr<Entry>> entries;
    bool disposed = false;
    // Made by RegisterUniqueStation: once disposed, its name is kept for the
    // next unique station (`spare` while it waits) instead of interning a new
    // name each time, which would grow the registry with every object made.
    bool unique = false;
    bool spare = false;
    // Which life of the name this is; what was posted in an earlier life is
    // not delivered in a later one.
    std::uint64_t life = 0;
};

// Posted before the station was known: delivered in whatever life it has.
constexpr std::uint64_t kAnyLife = ~std::uint64_t(0);
// A disposed name comes back only after this many others were disposed of
// since, and the oldest first: one kept by mistake (to compare objects by
// their stations, say) does not name the very next station made.
constexpr std::size_t kSpareNamesHeldBack = 32;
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
    // Disposed unique stations' names, oldest first, to be handed out again.
    std::deque<ImmutableString> spareNames;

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

MessageID RegisterMessageType(const std::type_info& type) {
    const MessageID id = HashMessageTypeNameToMessageID(type.name());
#ifndef NDEBUG
    CheckMessageType(id, type);
#endif
    return id;
}

void Listener::LeaveAllStations() {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    for (const auto& station : StationRegistry::StationsOf(this)) r.RemoveLocked(station, this);
}

Listener::~Listener() { LeaveAllStations(); }

ScopedListener::ScopedListener(const ImmutableString& station, Handler handler) : mHandler(std::move(handler)) {
    Listen(station);
}

ScopedListener::~ScopedListener() { LeaveAllStations(); }

void ScopedListener::Listen(const ImmutableString& station) { AddListener(station, this); }

void ScopedListener::StopListening(const ImmutableString& station) { RemoveListener(station, this); }

void RegisterStation(const ImmutableString& station) {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    // A spare name revived here stays on the spare list; RegisterUniqueStation
    // passes over it while it lives.
    r.stations[station].disposed = false;
}

ImmutableString RegisterUniqueStation() {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    while (r.spareNames.size() > kSpareNamesHeldBack) {
        const ImmutableString name = r.spareNames.front();
        r.spareNames.pop_front();
        Station& s = r.stations[name];
        s.spare = false;
        if (!s.disposed) continue;  // registered again by name since
        s.disposed = false;
        ++s.life;
        return name;
    }
    const auto n = ++r.uniqueCounter;
    ImmutableString name("qelcore.unique.station." + std::to_string(n));
    r.stations[name].unique = true;
    return name;
}

void DisposeStation(const ImmutableString& station) {
    threads::AssertMainThread(__func__);
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    auto it = r.stations.find(station);
    if (it == r.stations.end() || it->second.disposed) return;
    Station& s = it->second;
    for (auto& e : s.entries) {
        e->alive = false;
        StationRegistry::Forget(e->listener, station);
    }
    s.entries.clear();
    s.disposed = true;
    if (s.unique && !s.spare) {
        s.spare = true;
        r.spareNames.push_back(station);
    }
}

bool StationExists(const ImmutableString& station) {
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    auto it = r.stations.find(station);
    return it != r.stations.end() && !it->second.disposed;
}

void AddListener(const ImmutableString& station, Listener* listener) {
    threads::AssertMainThread(__func__);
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
    threads::AssertMainThread(__func__);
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

namespace {
void Deliver(const ImmutableString& station, const Message& message, std::uint64_t life) {
    StationRegistry& r = StationRegistry::Get();
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
        threads::RecursiveMutexLock lock(r.mutex);
        auto it = r.stations.find(station);
        if (it == r.stations.end() || it->second.disposed) return;
        if (life != kAnyLife && life != it->second.life) return;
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
}  // namespace

void BroadcastMessage(const ImmutableString& station, const Message& message) {
    threads::AssertMainThread(__func__);
    Deliver(station, message, kAnyLife);
}

void PostMessageToUIThread(const ImmutableString& station, const Message& message) {
    std::shared_ptr<Message> copy(message.Clone());
    std::uint64_t life = kAnyLife;
    {
        StationRegistry& r = StationRegistry::Get();
        threads::RecursiveMutexLock lock(r.mutex);
        if (const auto it = r.stations.find(station); it != r.stations.end()) life = it->second.life;
    }
    threads::AsyncCallFromMainThread([station, copy, life] { Deliver(station, *copy, life); });
}

}  // namespace qelcore::messaging

namespace qelcore::testing {

std::size_t GetStationCount() {
    messaging::StationRegistry& r = messaging::StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    return r.stations.size();
}

StationWatch::StationWatch(const utility::ImmutableString& station) : mStation(station), mLife(messaging::kAnyLife) {
    messaging::StationRegistry& r = messaging::StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    if (const auto it = r.stations.find(station); it != r.stations.end() && !it->second.disposed)
        mLife = it->second.life;
}

bool StationWatch::WasDisposed() const {
    messaging::StationRegistry& r = messaging::StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    const auto it = r.stations.find(mStation);
    return mLife == messaging::kAnyLife || it == r.stations.end() || it->second.disposed || it->second.life != mLife;
}

}  // namespace qelcore::testing
