#pragma once
// The in-memory form of a serialized document, shared by the writer (which
// builds it and turns it into XML) and the reader (which builds it from
// checked XML). Private to the library.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelcore/utility/Guid.h"

namespace BE::detail {

enum NodeKind : int { kNodeDictionary = 0, kNodeValue = 1, kNodeObject = 2, kNodeList = 3 };

struct Node {
    NodeKind kind = kNodeDictionary;
    std::string key;

    // kNodeValue
    std::string type;
    std::string text;
    bool escaped = false;  // text is in the escape form (TextEscape.h)

    // kNodeDictionary and kNodeObject
    bool hasVersion = false;
    std::uint32_t version = 0;

    // kNodeObject
    bool isEmptyObject = true;  // stored without a class (an empty reference)
    bool classIsValid = false;  // false: the stored class id was malformed
    qelcore::utility::Guid classID;
    std::string className;
    bool hasIndex = false;
    std::uint32_t index = 0;

    // kNodeList
    bool listComplete = true;  // every written item was found

    std::vector<std::unique_ptr<Node>> children;
    // Key to position in children for dictionaries and objects; the first
    // entry with a key wins on reading, a later write replaces it on writing.
    std::unordered_map<std::string, std::size_t> positions;

    const Node* Find(const std::string& childKey) const {
        auto it = positions.find(childKey);
        return it == positions.end() ? nullptr : children[it->second].get();
    }
    // Keyed insert for dictionaries and objects: replaces an entry with the
    // same key. For lists, appends.
    Node* Put(std::unique_ptr<Node> child, bool replace);
};

struct WriteDocument {
    Node root;
    // kStatus_OK, or why the document must not be saved.
    std::int32_t status = 0;
};

struct ReadDocument {
    Node root;
};

}  // namespace BE::detail
