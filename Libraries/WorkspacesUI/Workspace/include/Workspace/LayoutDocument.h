#pragma once
// The layout file as a whole: the document the layout manager writes and
// reads through the back end's serializer, and the check that a layout just
// read is complete enough to build workspaces from.
#include <cstdint>
#include <vector>

#include "Workspace/AreaInfo.h"
#include "Workspace/FloatingContainerInfo.h"
#include "qelcore/geom/Geom.h"
#include "qelcore/utility/PlatformString.h"

namespace BE {
class DataReader;
class DataWriter;
}  // namespace BE

namespace WSP {

// Written with every file and required of every file but the defaults.
inline constexpr std::uint32_t kLayoutVersion = 10;

struct LayoutDocument {
    qelcore::geom::RectT<std::int32_t> mainFrameRect;
    qelcore::utility::PlatformString defaultWorkspaceID;
    qelcore::utility::PlatformString layoutName;
    // In file order; an entry of another class reads as an empty reference.
    std::vector<qelcore::classref::InterfaceRef<AreaInfo>> areas;
    std::vector<qelcore::classref::InterfaceRef<FloatingContainerInfo>> floatings;
};

// "LayoutVersion"; 0 when absent or not a number.
std::uint32_t ReadLayoutVersion(const BE::DataReader& root);
// Everything but the version, appended to what the document already holds.
void ReadLayoutDocument(const BE::DataReader& root, LayoutDocument& document);
// The entries in file order, the lists only when not empty, version 10 last.
void WriteLayoutDocument(BE::DataWriter& root, const LayoutDocument& document);

// True when every area is a record whose container tree is complete (every
// split container has its splitter record and complete children, every leaf
// a view record, rectangles and minimum lengths are in range) and every
// floating entry is a record.
bool IsLayoutComplete(const LayoutDocument& document);

}  // namespace WSP
