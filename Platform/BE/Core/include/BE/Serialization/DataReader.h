#pragma once
// Reads one dictionary of a serialized document. Keys can be read in any
// order; a key that is missing, or whose stored text is no value of the
// requested kind, leaves the value at its default. Readers of one document
// share it, so a child reader stays valid after the file reader is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BE/Serialization/ISerializeable.h"
#include "BE/Serialization/SerializeKey.h"
#include "BE/Serialization/SerializeableValue.h"
#include "qelcore/geom/Geom.h"

namespace BE {

namespace detail {
struct Node;
struct ReadDocument;
}  // namespace detail

class DataReader {
public:
    // Receives each element of a list in stored order; an element whose
    // class is unknown or cannot be created arrives as an empty reference.
    using Inserter = std::function<void(const ISerializeableRef& element)>;

    DataReader(std::shared_ptr<const detail::ReadDocument> document, const detail::Node* node);
    ~DataReader();
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    // The stored version of this dictionary (0 when none was stored).
    std::uint32_t GetVersion() const;
    bool HasKey(const SerializeKey& key) const;
    // Keys of this dictionary in stored order (first occurrence only).
    std::vector<std::string> GetKeys() const;

    // The child dictionary under the key; null when there is none.
    std::shared_ptr<DataReader> GetChild(const SerializeKey& key) const;

    // Fills value (whose kind says what to read) and returns true; false and
    // value unchanged when the key is missing or its text does not convert.
    bool ReadValue(const SerializeKey& key, SerializeableValue& value) const;
    bool ReadBool(const SerializeKey& key, bool defaultValue) const;
    std::int32_t ReadInt32(const SerializeKey& key, std::int32_t defaultValue) const;
    std::uint32_t ReadUInt32(const SerializeKey& key, std::uint32_t defaultValue) const;
    std::int64_t ReadInt64(const SerializeKey& key, std::int64_t defaultValue) const;
    std::uint64_t ReadUInt64(const SerializeKey& key, std::uint64_t defaultValue) const;
    float ReadFloat(const SerializeKey& key, float defaultValue) const;
    double ReadDouble(const SerializeKey& key, double defaultValue) const;
    std::string ReadUTF8(const SerializeKey& key, const std::string& defaultValue) const;
    qelcore::utility::PlatformString ReadUTF16(const SerializeKey& key,
                                               const qelcore::utility::PlatformString& defaultValue) const;
    // A rectangle written with DataWriter::WriteRect; rect unchanged and false
    // when missing or malformed.
    bool ReadRect(const SerializeKey& key, qelcore::geom::RectT<std::int32_t>& rect) const;

    // Creates the object by its stored class id through the class factory and
    // lets it read its entries (SerializeIn with the stored version). Empty
    // when the key is missing, the object was stored empty, or its class is
    // not registered.
    ISerializeableRef ReadObject(const SerializeKey& key) const;
    // Hands every element of the list to the inserter. False when the key is
    // not a list, an element could not be created, or the list is incomplete
    // (fewer elements than were written).
    bool ReadList(const SerializeKey& key, const Inserter& inserter) const;

private:
    const detail::Node* Find(const SerializeKey& key, int kind) const;
    ISerializeableRef CreateObject(const detail::Node& node) const;

    std::shared_ptr<const detail::ReadDocument> mDocument;
    const detail::Node* mNode;
};

}  // namespace BE
