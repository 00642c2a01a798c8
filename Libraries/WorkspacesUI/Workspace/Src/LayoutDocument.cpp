/*
 * Reads and writes a workspace layout as one document: the main frame rectangle, two names, the
 * areas and the floating containers. ReadLayoutDocument takes what it finds without judging it, so
 * a caller should run IsLayoutComplete before using the result. That check walks each area's
 * container tree and refuses missing parts and rectangles out of range. The version is read
 * separately, so it can be looked at before the rest.
 */
#include "Workspace/LayoutDocument.h"

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "qelcore/utility/UTF.h"
#include "Workspace/SerializeKeys.h"

namespace WSP {

namespace {

// Bounds of a sane layout in live pixels; anything beyond is a corrupt file.
constexpr std::int64_t kMaxCoordinate = 32768;
constexpr std::uint32_t kMaxMinResizableLength = 32768;

bool IsRectInRange(const qelcore::geom::RectT<std::int32_t>& r) {
    // Negative sizes are refused first, so the right and bottom edges below cannot lie before the
    // left and top ones.
    if (r.width < 0 || r.height < 0) return false;
    // The far edges are added in 64 bits, since a corrupt x near the 32-bit limit would overflow.
    // An x of 32000 with a width of 1000 passes on its own but fails on its right edge, 33000.
    const std::int64_t edges[] = {r.x, r.y, std::int64_t(r.x) + r.width, std::int64_t(r.y) + r.height};
    for (const std::int64_t e : edges)
        if (e < -kMaxCoordinate || e > kMaxCoordinate) return false;
    return true;
}

// The tree is at most as deep as the serializer lets a file nest, so the
// recursion is bounded.
bool IsContainerComplete(const ViewContainerInfo::Ref& container) {
    if (!container) return false;
    if (!IsRectInRange(container->GetContainerRect())) return false;
    if (container->GetMinResizableLength() > kMaxMinResizableLength) return false;
    // A container without a splitter is a leaf and has to carry a view; one with a splitter needs
    // the splitter's info and complete children instead.
    if (!container->HasSplitter()) return bool(container->GetViewInfo());
    if (!container->GetSplitterInfo()) return false;
    for (const auto& child : container->GetContainerInfoVec())
        if (!IsContainerComplete(child)) return false;
    return true;
}

}  // namespace

// Zero stands for a file that carries no version.
std::uint32_t ReadLayoutVersion(const BE::DataReader& root) { return root.ReadUInt32(kSerializeKey_LayoutVersion, 0); }

void ReadLayoutDocument(const BE::DataReader& root, LayoutDocument& document) {
    root.ReadRect(kSerializeKey_MainFrameRect, document.mainFrameRect);
    document.defaultWorkspaceID = root.ReadUTF16(kSerializeKey_DefaultWorkspaceID, document.defaultWorkspaceID);
    document.layoutName = root.ReadUTF16(kSerializeKey_WorkspaceLayoutName, document.layoutName);
    // Elements are appended, so the document passed in should start out empty. Entries are not
    // checked here; IsLayoutComplete refuses null ones.
    root.ReadList(kSerializeKey_Area,
                  [&document](const BE::ISerializeableRef& element) { document.areas.emplace_back(element); });
    root.ReadList(kSerializeKey_FloatingContainer,
                  [&document](const BE::ISerializeableRef& element) { document.floatings.emplace_back(element); });
}

void WriteLayoutDocument(BE::DataWriter& root, const LayoutDocument& document) {
    root.WriteRect(kSerializeKey_MainFrameRect, document.mainFrameRect);
    root.WriteUTF8(kSerializeKey_DefaultWorkspaceID, qelcore::utility::UTF16to8(document.defaultWorkspaceID));
    root.WriteUTF8(kSerializeKey_WorkspaceLayoutName, qelcore::utility::UTF16to8(document.layoutName));
    // An empty list is left out of the file altogether rather than written without elements.
    if (!document.areas.empty()) {
        root.WriteList(kSerializeKey_Area, [&document](BE::DataWriter& items) {
            for (std::uint32_t i = 0; i < document.areas.size(); ++i)
                items.WriteObject(kSerializeKey_AreaInfo, BE::ISerializeableRef(document.areas[i]), i);
        });
    }
    if (!document.floatings.empty()) {
        root.WriteList(kSerializeKey_FloatingContainer, [&document](BE::DataWriter& items) {
            for (std::uint32_t i = 0; i < document.floatings.size(); ++i)
                items.WriteObject(kSerializeKey_FloatingContainerInfo, BE::ISerializeableRef(document.floatings[i]), i);
        });
    }
    // The written version is always the current kLayoutVersion, whatever version the document was
    // read from.
    root.WriteUInt32(kSerializeKey_LayoutVersion, kLayoutVersion);
}

// Stops at the first incomplete entry. A document with no areas and no floating containers passes,
// because there is nothing to refuse.
bool IsLayoutComplete(const LayoutDocument& document) {
    for (const auto& area : document.areas)
        if (!area || !IsContainerComplete(area->GetViewContainerInfo())) return false;
    for (const auto& floating : document.floatings)
        if (!floating) return false;
    return true;
}

}  // namespace WSP
