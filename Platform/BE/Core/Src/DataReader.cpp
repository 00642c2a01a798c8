/*
 * Gives read access to one node of a parsed document. Lookups go by key and expected node kind,
 * and an entry of another kind reads as if it were missing. Stored objects are rebuilt through the
 * class factory and then fill themselves from a nested reader, which may read further objects in
 * turn. Readers share ownership of the document, which keeps their plain node pointers valid.
 */
#include "BE/Serialization/DataReader.h"

#include <exception>

#include "BE/Serialization/Conversion.h"
#include "SerializedNode.h"
#include "ValueText.h"
#include "qelcore/classref/ClassFactory.h"

namespace BE {

using detail::Node;

DataReader::DataReader(std::shared_ptr<const detail::ReadDocument> document, const Node* node)
    : mDocument(std::move(document)), mNode(node) {}

DataReader::~DataReader() = default;

// A node without a version reports 0, which cannot be told apart from a stored version 0.
std::uint32_t DataReader::GetVersion() const { return mNode->hasVersion ? mNode->version : 0; }

bool DataReader::HasKey(const SerializeKey& key) const { return mNode->Find(key.str()) != nullptr; }

std::vector<std::string> DataReader::GetKeys() const {
    std::vector<std::string> keys;
    for (const auto& child : mNode->children) {
        // Keys may repeat among the children. A key is listed only at the child that Find returns
        // for it, so children a, b, a yield a and b once each.
        const Node* first = mNode->Find(child->key);
        if (first == child.get()) keys.push_back(child->key);
    }
    return keys;
}

const Node* DataReader::Find(const SerializeKey& key, int kind) const {
    const Node* node = mNode->Find(key.str());
    return node && node->kind == kind ? node : nullptr;
}

std::shared_ptr<DataReader> DataReader::GetChild(const SerializeKey& key) const {
    const Node* node = Find(key, detail::kNodeDictionary);
    // The child reader holds the document too, so it may outlive the reader it came from.
    return node ? std::make_shared<DataReader>(mDocument, node) : nullptr;
}

bool DataReader::ReadValue(const SerializeKey& key, SerializeableValue& value) const {
    const Node* node = Find(key, detail::kNodeValue);
    return node && detail::LoadValue(*node, value);
}

namespace {
template <class T>
T ReadTyped(const DataReader& reader, const SerializeKey& key, T defaultValue) {
    // The default sets both the fallback and the type to be loaded. The result of ReadValue is
    // ignored, so a failed load has to leave the value and its type alone for the matching getter
    // below to return the default.
    SerializeableValue value(defaultValue);
    reader.ReadValue(key, value);
    if constexpr (std::is_same_v<T, bool>) return value.GetBool();
    else if constexpr (std::is_same_v<T, std::int32_t>) return value.GetInt32();
    else if constexpr (std::is_same_v<T, std::uint32_t>) return value.GetUInt32();
    else if constexpr (std::is_same_v<T, std::int64_t>) return value.GetInt64();
    else if constexpr (std::is_same_v<T, std::uint64_t>) return value.GetUInt64();
    else if constexpr (std::is_same_v<T, float>) return value.GetFloat();
    else if constexpr (std::is_same_v<T, double>) return value.GetDouble();
    else if constexpr (std::is_same_v<T, std::string>) return value.GetUTF8String();
    else return value.GetUTF16String();
}
}  // namespace

bool DataReader::ReadBool(const SerializeKey& key, bool d) const { return ReadTyped(*this, key, d); }
std::int32_t DataReader::ReadInt32(const SerializeKey& key, std::int32_t d) const { return ReadTyped(*this, key, d); }
std::uint32_t DataReader::ReadUInt32(const SerializeKey& key, std::uint32_t d) const { return ReadTyped(*this, key, d); }
std::int64_t DataReader::ReadInt64(const SerializeKey& key, std::int64_t d) const { return ReadTyped(*this, key, d); }
std::uint64_t DataReader::ReadUInt64(const SerializeKey& key, std::uint64_t d) const { return ReadTyped(*this, key, d); }
float DataReader::ReadFloat(const SerializeKey& key, float d) const { return ReadTyped(*this, key, d); }
double DataReader::ReadDouble(const SerializeKey& key, double d) const { return ReadTyped(*this, key, d); }
std::string DataReader::ReadUTF8(const SerializeKey& key, const std::string& d) const { return ReadTyped(*this, key, d); }
qelcore::utility::PlatformString DataReader::ReadUTF16(const SerializeKey& key,
                                                       const qelcore::utility::PlatformString& d) const {
    return ReadTyped(*this, key, d);
}

// Rectangles are stored as a plain value whose text holds the four edges. A missing entry or
// malformed text returns false and leaves rect unchanged.
bool DataReader::ReadRect(const SerializeKey& key, qelcore::geom::RectT<std::int32_t>& rect) const {
    const Node* node = Find(key, detail::kNodeValue);
    return node && Conversion::TextToRect(node->text, rect);
}

ISerializeableRef DataReader::CreateObject(const Node& node) const {
    // An empty result can mean a stored null, an invalid or unregistered class, or a failed
    // creation. Only isEmptyObject tells the first case apart, and ReadList relies on that.
    if (node.isEmptyObject || !node.classIsValid) return {};
    if (!qelcore::classref::ClassFactory::IsRegistered(node.classID)) return {};
    qelcore::classref::InterfaceRef<qelcore::classref::Unknown> created;
    try {
        created = qelcore::classref::ClassFactory::CreateInstance(node.classID);
    } catch (const std::exception&) {
        // A class whose creation fails reads like an unknown one.
        return {};
    }
    // The factory returns a general interface. An instance that does not support ISerializeable is
    // dropped here, when created goes out of scope.
    ISerializeableRef object = qelcore::classref::QueryInterfaceRef<ISerializeable>(created.get());
    if (!object) return {};
    // This reader lives on the stack, so SerializeIn must not keep a reference to it after
    // returning.
    DataReader contents(mDocument, &node);
    object->SerializeIn(node.hasVersion ? node.version : 0, contents);
    return object;
}

ISerializeableRef DataReader::ReadObject(const SerializeKey& key) const {
    const Node* node = Find(key, detail::kNodeObject);
    return node ? CreateObject(*node) : ISerializeableRef();
}

// Returns true only if the list was marked complete and each item came back as stored. Items are
// walked in document order and their keys play no part.
bool DataReader::ReadList(const SerializeKey& key, const Inserter& inserter) const {
    const Node* list = Find(key, detail::kNodeList);
    if (!list) return false;
    bool complete = list->listComplete;
    for (const auto& item : list->children) {
        // Entries that are not objects are skipped without a call to the inserter.
        if (item->kind != detail::kNodeObject) {
            complete = false;
            continue;
        }
        ISerializeableRef object = CreateObject(*item);
        // An object that cannot be rebuilt still reaches the inserter as an empty reference. For a
        // stored null, an unknown class and a plain value, the inserter runs twice, both times
        // with an empty reference, and the result is false.
        if (!object && !item->isEmptyObject) complete = false;
        if (inserter) inserter(object);
    }
    return complete;
}

}  // namespace BE
