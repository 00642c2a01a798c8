/*
 * Builds the node tree of a document while objects write themselves into it. A writer stands for
 * one node at a known depth, and nested writers are made for dictionaries, lists and object
 * contents. Errors are not returned to the caller: they are recorded in the status of the shared
 * document, and writing carries on.
 */
#include "BE/Serialization/DataWriter.h"

#include "BE/Serialization/Conversion.h"
#include "BE/Serialization/XMLFile.h"
#include "SerializedNode.h"
#include "ValueText.h"

namespace BE {

using detail::Node;

DataWriter::DataWriter(std::shared_ptr<detail::WriteDocument> document, Node* node, unsigned depth)
    : mDocument(std::move(document)), mNode(node), mDepth(depth) {}

DataWriter::~DataWriter() = default;

bool DataWriter::CanNest() {
    if (mDepth < kMaxNestingDepth) return true;
    // This replaces any earlier status, whereas the invalid-name checks record theirs only while
    // no failure is set.
    mDocument->status = kStatus_TooDeep;
    return false;
}

Node* DataWriter::AddEntry(const SerializeKey& key, int kind) {
    // A bad name marks the document as failed, but the entry is still added so that callers always
    // get a node to fill.
    if (!detail::IsStorableName(key.str()) && mDocument->status >= 0) mDocument->status = kStatus_InvalidText;
    auto child = std::make_unique<Node>();
    child->kind = static_cast<detail::NodeKind>(kind);
    child->key = key.str();
    return mNode->Put(std::move(child), true);
}

std::shared_ptr<DataWriter> DataWriter::CreateChild(const SerializeKey& key) {
    if (!CanNest()) {
        // The caller still gets a working writer; what it writes is dropped
        // with the failed document.
        auto scratch = std::make_shared<detail::WriteDocument>();
        scratch->status = kStatus_TooDeep;
        // The writer shares ownership of the scratch document, which keeps its root node alive. It
        // stays at the depth limit, so nesting further from it fails as well.
        return std::make_shared<DataWriter>(scratch, &scratch->root, mDepth);
    }
    // Asking twice for the same key in a dictionary continues the same child, so its contents can
    // be written in stages. In a list the search is skipped and an entry is added for each call.
    if (mNode->kind != detail::kNodeList) {
        if (const Node* existing = mNode->Find(key.str()); existing && existing->kind == detail::kNodeDictionary) {
            return std::make_shared<DataWriter>(mDocument, const_cast<Node*>(existing), mDepth + 1);
        }
    }
    return std::make_shared<DataWriter>(mDocument, AddEntry(key, detail::kNodeDictionary), mDepth + 1);
}

void DataWriter::SetVersion(std::uint32_t version) {
    mNode->hasVersion = true;
    mNode->version = version;
}

void DataWriter::WriteValue(const SerializeKey& key, const SerializeableValue& value) {
    if (!CanNest()) return;
    Node* node = AddEntry(key, detail::kNodeValue);
    detail::StoreValue(*node, value);
}

void DataWriter::WriteRect(const SerializeKey& key, const qelcore::geom::RectT<std::int32_t>& rect) {
    WriteValue(key, SerializeableValue(Conversion::RectToText(rect)));
}

void DataWriter::WriteObject(const SerializeKey& key, const ISerializeableRef& object) {
    WriteObjectEntry(key, object, false, 0);
}

void DataWriter::WriteObject(const SerializeKey& key, const ISerializeableRef& object, std::uint32_t index) {
    WriteObjectEntry(key, object, true, index);
}

void DataWriter::WriteObjectEntry(const SerializeKey& key, const ISerializeableRef& object, bool hasIndex,
                                  std::uint32_t index) {
    if (!CanNest()) return;
    Node* node = AddEntry(key, detail::kNodeObject);
    node->hasIndex = hasIndex;
    node->index = index;
    // A null object keeps its entry but gets no class or version, and reads back as an empty
    // reference.
    if (!object) return;
    node->isEmptyObject = false;
    node->classIsValid = true;
    node->classID = object->GetClassID();
    node->className = object->GetClassNameW().str();
    if (!detail::IsStorableName(node->className) && mDocument->status >= 0) mDocument->status = kStatus_InvalidText;
    node->hasVersion = true;
    // Set before SerializeOut runs, so an object that calls SetVersion on its writer overrides
    // this number.
    node->version = object->GetVersion();
    // The added depth also ends cycles: an object that writes itself stops at kMaxNestingDepth,
    // with the document marked too deep.
    DataWriter contents(mDocument, node, mDepth + 1);
    object->SerializeOut(contents);
}

void DataWriter::WriteList(const SerializeKey& key, const WriteItemsFunc& writeItems) {
    if (!CanNest()) return;
    Node* node = AddEntry(key, detail::kNodeList);
    // Without a callback the list is still present, just empty.
    if (!writeItems) return;
    DataWriter items(mDocument, node, mDepth + 1);
    writeItems(items);
}

}  // namespace BE
