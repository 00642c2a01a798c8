// Client identity, locale, XML parser factory, out-of-memory handler and
// path helpers: the services a client configures before the platform runs.
#include <sys/mman.h>

#include <cstddef>
#include <mutex>
#include <new>

#include "qelcore/config/ClientIdentity.h"
#include "qelcore/config/NewHandlerInitializer.h"
#include "qelcore/locale/Locale.h"
#include "qelcore/utility/FileUtils.h"
#include "qelcore/xml/ParserFactory.h"

namespace qelcore {

namespace {

// One mutex guards all the strings. Store and Load pick the string through a pointer to member, so
// each public setter and getter is a one-line call with the same locking.
struct Identity {
    std::mutex mutex;
    utility::PlatformString name, company, version, internalVersion, build, family, sapCode;
};
Identity& GetIdentity() {
    static Identity identity;
    return identity;
}

void Store(utility::PlatformString Identity::*field, const utility::PlatformString& value) {
    Identity& id = GetIdentity();
    std::lock_guard lock(id.mutex);
    id.*field = value;
}

// Returns a copy made under the lock; a reference would let a concurrent Store change the string
// while the caller reads it.
utility::PlatformString Load(utility::PlatformString Identity::*field) {
    Identity& id = GetIdentity();
    std::lock_guard lock(id.mutex);
    return id.*field;
}

struct LocaleState {
    std::mutex mutex;
    bool initialized = false;
    utility::PlatformString language;
};
LocaleState& GetLocaleState() {
    static LocaleState state;
    return state;
}

struct ParserState {
    std::mutex mutex;
    std::unique_ptr<xml::ParserFactory> factory;
};
ParserState& GetParserState() {
    static ParserState state;
    return state;
}

constexpr std::size_t kReserveSize = 256 * 1024;
void* gReserve = nullptr;
// Kept apart from gReserve, because a null gReserve can also mean that the mapping failed or was
// undone at shutdown.
bool gReserveReleased = false;

// The reserve is a mapping of its own, never written: it then holds no
// memory until the moment it is given back. Taken from the heap it would
// sit on pages the heap already holds (start-up's read-ahead leaves the
// heap's top resident), keeping them from the blocks allocated after it.
void* MapReserve() {
    void* block = ::mmap(nullptr, kReserveSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

// Clearing the pointer makes a second call harmless, as when the handler has given the reserve
// back before the destructor runs.
void UnmapReserve() {
    if (gReserve) ::munmap(gReserve, kReserveSize);
    gReserve = nullptr;
}

// operator new calls its handler again and again until the allocation succeeds or the handler
// throws. The first failure gives back the 256 KiB and returns for a retry; the next finds
// gReserve null and must throw, since returning with nothing freed would loop forever. If
// MapReserve failed, the first failure throws at once.
void OutOfMemory() {
    if (gReserve) {
        UnmapReserve();
        gReserveReleased = true;
        return;  // operator new retries with the memory given back
    }
    throw std::bad_alloc();
}

}  // namespace

namespace config {
void SetClientName(const utility::PlatformString& v) { Store(&Identity::name, v); }
void SetCompanyName(const utility::PlatformString& v) { Store(&Identity::company, v); }
void SetClientVersion(const utility::PlatformString& v) { Store(&Identity::version, v); }
void SetClientInternalVersion(const utility::PlatformString& v) { Store(&Identity::internalVersion, v); }
void SetClientBuildNumber(const utility::PlatformString& v) { Store(&Identity::build, v); }
void SetSuiteClientFamily(const utility::PlatformString& v) { Store(&Identity::family, v); }
void SetSAPCode(const utility::PlatformString& v) { Store(&Identity::sapCode, v); }
utility::PlatformString GetClientName() { return Load(&Identity::name); }
utility::PlatformString GetCompanyName() { return Load(&Identity::company); }
utility::PlatformString GetClientVersion() { return Load(&Identity::version); }
utility::PlatformString GetClientInternalVersion() { return Load(&Identity::internalVersion); }
utility::PlatformString GetClientBuildNumber() { return Load(&Identity::build); }
utility::PlatformString GetSuiteClientFamily() { return Load(&Identity::family); }
utility::PlatformString GetSAPCode() { return Load(&Identity::sapCode); }

// The reserve is mapped before the handler is installed, so the handler finds it ready. An
// existing reserve is kept, and the released flag starts afresh.
ErrorManager::NewHandlerInitializer::NewHandlerInitializer() {
    if (!gReserve) gReserve = MapReserve();
    gReserveReleased = false;
    mPrevious = std::set_new_handler(&OutOfMemory);
}

// Puts the former handler back before the reserve goes, so OutOfMemory is no longer installed once
// its reserve is unmapped. The released flag keeps its value until the next initializer is made.
ErrorManager::NewHandlerInitializer::~NewHandlerInitializer() {
    std::set_new_handler(mPrevious);
    UnmapReserve();
}

bool ErrorManager::NewHandlerInitializer::ReserveReleased() { return gReserveReleased; }
}  // namespace config

// The folder argument is not used. A later call replaces the language.
void Locale::Initialize(const utility::PlatformString& language, const filesupport::Dir&) {
    LocaleState& s = GetLocaleState();
    std::lock_guard lock(s.mutex);
    s.initialized = true;
    s.language = language;
}

bool Locale::IsInitialized() {
    LocaleState& s = GetLocaleState();
    std::lock_guard lock(s.mutex);
    return s.initialized;
}

// Empty until Initialize has run; IsInitialized tells that case from an empty language that was
// set.
utility::PlatformString Locale::GetLanguage() {
    LocaleState& s = GetLocaleState();
    std::lock_guard lock(s.mutex);
    return s.language;
}

namespace xml {
// Swaps instead of moving: the caller's pointer comes back holding the former factory, or null at
// the first call. The caller thus decides when the old one is destroyed, and can restore it by
// calling again.
void SetParserFactory(std::unique_ptr<ParserFactory>& factory) {
    ParserState& s = GetParserState();
    std::lock_guard lock(s.mutex);
    s.factory.swap(factory);
}

// Ownership stays with ParserState. The lock covers only the fetch, so the pointer is good for as
// long as the factory it names is kept alive, also across a later SetParserFactory.
ParserFactory* GetParserFactory() {
    ParserState& s = GetParserState();
    std::lock_guard lock(s.mutex);
    return s.factory.get();
}
}  // namespace xml

namespace utility {
// Either slash separates. "a/b" gives "a", "/a" gives "/" so that the root is not lost as an empty
// string, and "a/b/" gives "a/b". A path without a separator returns false and leaves parent
// untouched.
bool FileUtils::GetParentPath(const PlatformString& path, PlatformString& parent) {
    const auto slash = path.find_last_of(u"/\\");
    if (slash == PlatformString::npos) return false;
    parent = slash == 0 ? PlatformString(u"/") : path.substr(0, slash);
    return true;
}

// Adds a separator only where the folder lacks one: "a" and "b" give "a/b", as do "a/" and "b". An
// empty folder yields the bare name, not a path from the root.
PlatformString FileUtils::BuildPathSpec(const PlatformString& folder, const PlatformString& name) {
    if (folder.empty()) return name;
    if (folder.back() == u'/' || folder.back() == u'\\') return folder + name;
    return folder + u"/" + name;
}
}  // namespace utility

}  // namespace qelcore
