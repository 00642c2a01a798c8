#pragma once
// An object's own properties (a sequence's view settings, a master clip's
// metadata): typed values by key, some keys read-only. Writing one is no
// edit: it makes no undo step and does not mark the project changed.
#include <map>
#include <optional>

#include "BE/Preferences/IProperties.h"

namespace BE::Model {

class PropertyStore {
public:
    explicit PropertyStore(qelcore::utility::ImmutableString warningStation) : mStation(std::move(warningStation)) {}

    bool GetValue(const qelcore::utility::ImmutableString& key, SerializeableValue& value) const;
    // A read-only key is refused and the warning posted on the station.
    bool SetValue(const qelcore::utility::ImmutableString& key, const SerializeableValue& value);
    bool IsReadOnly(const qelcore::utility::ImmutableString& key) const { return mReadOnly.contains(key); }
    void SetReadOnly(const qelcore::utility::ImmutableString& key, bool readOnly);
    bool GetObject(const qelcore::utility::ImmutableString& key, ISerializeableRef& object) const;
    bool SetObject(const qelcore::utility::ImmutableString& key, const ISerializeableRef& object);
    const qelcore::utility::ImmutableString& GetWarningStation() const { return mStation; }

private:
    qelcore::utility::ImmutableString mStation;
    std::map<qelcore::utility::ImmutableString, SerializeableValue> mValues;
    std::map<qelcore::utility::ImmutableString, ISerializeableRef> mObjects;
    std::map<qelcore::utility::ImmutableString, bool> mReadOnly;
};

}  // namespace BE::Model
