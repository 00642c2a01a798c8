/*
 * Keeps values and objects in separate maps, so one key can hold one of each, while a single
 * read-only table guards writes to both. A refused write posts a warning and leaves the stored
 * entry as it was.
 */
#include "PropertyStore.h"

#include "qelcore/messaging/Messaging.h"

namespace BE::Model {

bool PropertyStore::GetValue(const qelcore::utility::ImmutableString& key, SerializeableValue& value) const {
    auto it = mValues.find(key);
    // The caller's value sets the kind asked for: an entry of another kind reads as missing and
    // value stays untouched.
    if (it == mValues.end() || it->second.GetKind() != value.GetKind()) return false;
    value.Set(it->second);
    return true;
}

bool PropertyStore::SetValue(const qelcore::utility::ImmutableString& key, const SerializeableValue& value) {
    if (IsReadOnly(key)) {
        qelcore::messaging::PostMessageToUIThread(mStation, OverrideReadOnlyPropertyWarningMessage());
        return false;
    }
    mValues.erase(key);
    mValues.emplace(key, value);
    return true;
}

void PropertyStore::SetReadOnly(const qelcore::utility::ImmutableString& key, bool readOnly) {
    // IsReadOnly tests only whether the key is present, so clearing must erase it, not store
    // false.
    if (readOnly)
        mReadOnly[key] = true;
    else
        mReadOnly.erase(key);
}

bool PropertyStore::GetObject(const qelcore::utility::ImmutableString& key, ISerializeableRef& object) const {
    auto it = mObjects.find(key);
    // A stored null object reads as missing.
    if (it == mObjects.end() || !it->second) return false;
    object = it->second;
    return true;
}

bool PropertyStore::SetObject(const qelcore::utility::ImmutableString& key, const ISerializeableRef& object) {
    if (IsReadOnly(key)) {
        qelcore::messaging::PostMessageToUIThread(mStation, OverrideReadOnlyPropertyWarningMessage());
        return false;
    }
    mObjects[key] = object;
    return true;
}

}  // namespace BE::Model
