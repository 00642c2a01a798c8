#pragma once
// Writes one dictionary of a serialized document: typed values, child
// dictionaries, objects (by class id) and lists of objects, each under a key.
// Writing a key twice in a dictionary replaces the first entry. Writers of one
// document share it; a child writer stays valid as long as anyone holds it.
//
// Nesting is limited (kMaxNestingDepth in XMLFile.h). A write that would go
// deeper, for example an object that holds itself, is not made and marks the
// document as failed, so that it is never saved.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "BE/Serialization/ISerializeable.h"
#include "BE/Serialization/SerializeKey.h"
#include "BE/Serialization/SerializeableValue.h"
#include "qelcore/geom/Geom.h"

namespace BE {

namespace detail {
struct Node;
struct WriteDocument;
}  // namespace detail

class DataWriter {
public:
    // Writes the items of a list: each item is an object written with
    // WriteObject(itemKey, object, index) on the writer handed in.
    using WriteItemsFunc = std::function<void(DataWriter& items)>;

    DataWriter(std::shared_ptr<detail::WriteDocument> document, detail::Node* node, unsigned depth);
    ~DataWriter();
    DataWriter(const DataWriter&) = delete;
    DataWriter& operator=(const DataWriter&) = delete;

    // The child dictionary under the key, created when missing (an entry of
    // another sort under the key is replaced).
    std::shared_ptr<DataWriter> CreateChild(const SerializeKey& key);
    void SetVersion(std::uint32_t version);

    void WriteValue(const SerializeKey& key, const SerializeableValue& value);
    void WriteBool(const SerializeKey& key, bool value) { WriteValue(key, SerializeableValue(value)); }
    void WriteInt32(const SerializeKey& key, std::int32_t value) { WriteValue(key, SerializeableValue(value)); }
    void WriteUInt32(const SerializeKey& key, std::uint32_t value) { WriteValue(key, SerializeableValue(value)); }
    void WriteInt64(const SerializeKey& key, std::int64_t value) { WriteValue(key, SerializeableValue(value)); }
    void WriteUInt64(const SerializeKey& key, std::uint64_t value) { WriteValue(key, SerializeableValue(value)); }
    void WriteFloat(const SerializeKey& key, float value) { WriteValue(key, SerializeableValue(value)); }
    void WriteDouble(const SerializeKey& key, double value) { WriteValue(key, SerializeableValue(value)); }
    void WriteUTF8(const SerializeKey& key, std::string value) { WriteValue(key, SerializeableValue(std::move(value))); }
    void WriteUTF16(const SerializeKey& key, qelcore::utility::PlatformString value) {
        WriteValue(key, SerializeableValue(std::move(value)));
    }
    // A text value: left, top, right, bottom separated by kDataDelimiterUTF8.
    void WriteRect(const SerializeKey& key, const qelcore::geom::RectT<std::int32_t>& rect);

    // The object's class id, class name, version and its own entries (its
    // SerializeOut). An empty reference is stored as an empty object.
    void WriteObject(const SerializeKey& key, const ISerializeableRef& object);
    // The same as a list item with its 0-based index.
    void WriteObject(const SerializeKey& key, const ISerializeableRef& object, std::uint32_t index);
    // A list under the key, filled by writeItems.
    void WriteList(const SerializeKey& key, const WriteItemsFunc& writeItems);

    // Nesting depth of this dictionary (the document's root is 1).
    unsigned GetDepth() const { return mDepth; }

private:
    detail::Node* AddEntry(const SerializeKey& key, int kind);
    void WriteObjectEntry(const SerializeKey& key, const ISerializeableRef& object, bool hasIndex,
                          std::uint32_t index);
    bool CanNest();

    std::shared_ptr<detail::WriteDocument> mDocument;
    detail::Node* mNode;
    unsigned mDepth;
};

}  // namespace BE
