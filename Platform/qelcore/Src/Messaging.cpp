#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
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
};

// Names RegisterUniqueStation makes. Such a station leaves the registry when
// disposed of (else the registry would grow with every clip, sequence and
// player ever made); its name is never made again, so a name of this form the
// registry does not hold is one whose station is gone. The number is written
// in hexadecimal so that the name stays within a string's own storage: the
// interned name is all that stays of a station.
constexpr std::string_view kUniquePrefix = "station#";
bool IsUniqueName(const ImmutableString& name) { return name.str().starts_with(kUniquePrefix); }

std::string UniqueName(std::uint64_t n) {
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), n, 16).ptr;
    return std::string(kUniquePrefix).append(digits, end);
}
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
    r.stations[station].disposed = false;
}

ImmutableString RegisterUniqueStation() {
    StationRegistry& r = StationRegistry::Get();
    const auto n = ++r.uniqueCounter;
    ImmutableString name(UniqueName(n));
    RegisterStation(name);
    return name;
}

void DisposeStation(const ImmutableString& station) {
    threads::AssertMainThread(__func__);
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    auto it = r.stations.find(station);
    if (it == r.stations.end() || it->second.disposed) return;
    for (auto& e : it->second.entries) {
        e->alive = false;
        StationRegistry::Forget(e->listener, station);
    }
    if (IsUniqueName(station)) {
        r.stations.erase(it);
        return;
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
    threads::AssertMainThread(__func__);
    if (!listener) return;
    StationRegistry& r = StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    auto it = r.stations.find(station);
    if (it == r.stations.end()) {
        if (IsUniqueName(station)) return;  // disposed of
        it = r.stations.try_emplace(station).first;
    }
    Station& s = it->second;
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

void BroadcastMessage(const ImmutableString& station, const Message& message) {
    threads::AssertMainThread(__func__);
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

namespace qelcore::testing {

std::size_t GetStationCount() {
    messaging::StationRegistry& r = messaging::StationRegistry::Get();
    threads::RecursiveMutexLock lock(r.mutex);
    return r.stations.size();
}

}  // namespace qelcore::testing
