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
    PropertyStore() = default;
    explicit PropertyStore(qelcore::utility::ImmutableString warningStation) : mStation(std::move(warningStation)) {}
    void SetWarningStation(qelcore::utility::ImmutableString station) { mStation = std::move(station); }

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

// IProperties answered from a PropertyStore, for the model objects that carry
// their own properties: list it in UnknownImpl in place of IProperties and
// give the store its warning station in the constructor.
class PropertiesImpl : public IProperties {
public:
    using Interface = IProperties;

    void Synchronize() override {}
    bool GetValue(const qelcore::utility::ImmutableString& key, SerializeableValue& value) override {
        return mProperties.GetValue(key, value);
    }
    bool SetValue(const qelcore::utility::ImmutableString& key, const SerializeableValue& value, bool) override {
        return mProperties.SetValue(key, value);
    }
    bool IsReadOnly(const qelcore::utility::ImmutableString& key) override { return mProperties.IsReadOnly(key); }
    void SetReadOnly(const qelcore::utility::ImmutableString& key, bool readOnly) override {
        mProperties.SetReadOnly(key, readOnly);
    }
    bool GetObject(const qelcore::utility::ImmutableString& key, ISerializeableRef& object) override {
        return mProperties.GetObject(key, object);
    }
    bool SetObject(const qelcore::utility::ImmutableString& key, const ISerializeableRef& object, bool) override {
        return mProperties.SetObject(key, object);
    }
    bool Flush() override { return true; }
    qelcore::utility::ImmutableString GetWarningStation() override { return mProperties.GetWarningStation(); }

protected:
    PropertyStore mProperties;
};

}  // namespace BE::Model
