/*
 * Keeps one process-wide preferences service in a mutex-guarded slot. The object made on demand
 * answers both IBackend and IProperties and forwards its property calls to a PreferenceStore
 * opened on the user's and the locked preference files. Callers receive references, so a backend
 * that has been swapped out lives on until its last holder lets go.
 */
#include "BE/Backend.h"

#include <memory>
#include <mutex>

#include "BE/Preferences/IProperties.h"
#include "BE/Preferences/PreferenceFiles.h"
#include "BE/Serialization/XMLFile.h"
#include "PreferenceStore.h"
#include "qelcore/utility/UTF.h"

namespace BE {

const qelcore::classref::InterfaceID& IBackend::GetIID() {
    static const qelcore::classref::InterfaceID id("{3C0F4B5E-2A61-4D8E-9B7C-51E2A7D0C9F4}");
    return id;
}

const qelcore::classref::InterfaceID& IProperties::GetIID() {
    static const qelcore::classref::InterfaceID id("{814DDA28-5B41-4F12-B67A-7450BFA3191E}");
    return id;
}

namespace {

using qelcore::utility::ImmutableString;

class Backend : public qelcore::classref::UnknownImpl<IBackend, IProperties> {
public:
    Backend()
        : mStore(qelcore::utility::UTF16to8(GetUserPreferencesFilePath()),
                 qelcore::utility::UTF16to8(GetLockedPreferencesFilePath())) {}

    void Synchronize() override { mStore.Synchronize(); }
    bool GetValue(const ImmutableString& key, SerializeableValue& value) override {
        return mStore.GetValue(key.str(), value);
    }
    bool SetValue(const ImmutableString& key, const SerializeableValue& value, bool saveNow) override {
        return mStore.SetValue(key.str(), value, saveNow);
    }
    bool IsReadOnly(const ImmutableString& key) override { return mStore.IsReadOnly(key.str()); }
    void SetReadOnly(const ImmutableString& key, bool readOnly) override { mStore.SetReadOnly(key.str(), readOnly); }
    bool GetObject(const ImmutableString& key, ISerializeableRef& object) override {
        return mStore.GetObject(key.str(), object);
    }
    bool SetObject(const ImmutableString& key, const ISerializeableRef& object, bool saveNow) override {
        return mStore.SetObject(key.str(), object, saveNow);
    }
    bool Flush() override { return mStore.Flush(); }
    ImmutableString GetWarningStation() override { return mStore.GetWarningStation(); }

private:
    detail::PreferenceStore mStore;
};

// Lists IBackend alone, so unlike Backend it offers no IProperties and opens no store.
class BackendWithoutServices : public qelcore::classref::UnknownImpl<IBackend> {};

struct BackendSlot {
    std::mutex mutex;
    IBackendRef backend;
};

// The function-local static is built on the first call, so the slot is ready even for code that
// runs during static initialisation.
BackendSlot& Slot() {
    static BackendSlot slot;
    return slot;
}

}  // namespace

IBackendRef GetBackend() {
    BackendSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.backend) {
        // Registration comes before the store exists, because DataReader gives an empty object for
        // a class the factory does not know. After a reset this branch runs again, so registering
        // must tolerate repetition.
        RegisterSerializerClasses();
        slot.backend = IBackendRef(new Backend());
    }
    return slot.backend;
}

void SetBackend(IBackendRef backend) {
    // Declared outside the locked scope so that it is destroyed after the unlock. The mutex is not
    // recursive, so a destructor that reached GetBackend while it was held would deadlock.
    IBackendRef old;
    {
        BackendSlot& slot = Slot();
        std::lock_guard lock(slot.mutex);
        old = std::move(slot.backend);
        slot.backend = std::move(backend);
    }
    // The old one (and its store's final save) goes outside the lock.
}

// Leaves the slot empty, so the next GetBackend builds a fresh Backend and asks for both file
// paths again.
void ResetBackend() { SetBackend(IBackendRef()); }

IBackendRef CreateBackendWithoutServices() { return IBackendRef(new BackendWithoutServices()); }

}  // namespace BE
