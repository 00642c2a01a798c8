#pragma once
// The preference store: typed values and serialisable objects under keys,
// kept in the user's preference file.
//
// A key can be read-only (set by the administrator's configuration, see
// PreferenceFiles.h, or by SetReadOnly). Callers ask IsReadOnly before a
// write and, for a read-only key, post OverrideReadOnlyPropertyWarningMessage
// on GetWarningStation() instead of writing; a SetValue on a read-only key is
// refused and posts that message itself, so the user is warned once either
// way.
#include <cstdint>

#include "BE/Serialization/ISerializeable.h"
#include "BE/Serialization/SerializeableValue.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace BE {

// Posted when a write to a read-only preference was refused. Carries nothing
// but its type.
struct OverrideReadOnlyPropertyWarningMessage
    : qelcore::messaging::MessageImpl<OverrideReadOnlyPropertyWarningMessage> {};

class IProperties : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // Picks up changes another process saved to the preference file since it
    // was last read or written here; pending changes made here are kept.
    virtual void Synchronize() = 0;

    // Fills value (its kind says what to read) and returns true; false and
    // value unchanged when the key is absent or holds no value of that kind.
    virtual bool GetValue(const qelcore::utility::ImmutableString& key, SerializeableValue& value) = 0;
    // Stores the value unless the key is read-only (then false, and the
    // warning is posted). With saveNow the preference file is written at
    // once; otherwise the change is saved with the next saving write,
    // Flush, or when the store closes.
    virtual bool SetValue(const qelcore::utility::ImmutableString& key, const SerializeableValue& value,
                          bool saveNow) = 0;
    virtual bool IsReadOnly(const qelcore::utility::ImmutableString& key) = 0;
    // Makes a key read-only or writable again for this run (configuration
    // code and tests; the administrator's file is read when the store opens).
    virtual void SetReadOnly(const qelcore::utility::ImmutableString& key, bool readOnly) = 0;

    // Objects are stored with their class id and read back through the class
    // factory. GetObject leaves object unchanged and returns false when the
    // key holds no object of a registered class.
    virtual bool GetObject(const qelcore::utility::ImmutableString& key, ISerializeableRef& object) = 0;
    virtual bool SetObject(const qelcore::utility::ImmutableString& key, const ISerializeableRef& object,
                           bool saveNow) = 0;

    // Writes pending changes; false when the file could not be written (the
    // changes stay pending).
    virtual bool Flush() = 0;

    // The station on which read-only warnings are posted.
    virtual qelcore::utility::ImmutableString GetWarningStation() = 0;
};

using IPropertiesRef = qelcore::classref::InterfaceRef<IProperties>;

}  // namespace BE
