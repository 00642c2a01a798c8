/*
 * Works out where the badges, drop-down, band, duration box and type icon of a video cell go, for
 * painting and for hit testing alike. The forHitTest flag changes which parts are listed and in
 * what order, so a layout change has to be checked in both modes. Parts carry pointers into the
 * item's part states and must not outlive them.
 */
#include "VideoCellLayout.h"

#include "StoryrailBay/StoryrailMetrics.h"
#include "Tuvex/Scale.h"

namespace StoryrailBay::internal {

const VideoRowSizes& VideoSizes() {
    // Computed on the first call and fixed from then on. The values are positional, so their order
    // must match the fields of VideoRowSizes.
    static const VideoRowSizes sizes = [] {
        const float s = float(Tuvex::GetViewScaleFactor());
        auto k = [s](float n) { return ScaledSize(n, s); };
        return VideoRowSizes{s, k(1), k(3), k(5), k(6), k(11), k(17), k(18), k(20), k(21), k(22), k(24), k(34)};
    }();
    return sizes;
}

std::vector<CellPart> LayoutCellParts(StoryrailVideoTrackItem& item, const Rect& r, bool selected, bool forHitTest,
                                      std::int32_t textWidth) {
    const VideoRowSizes& z = VideoSizes();
    const float scale = z.scale;
    std::vector<CellPart> parts;
    // With u1 = 1 and u18 = 18, a height of 20 yields no parts and 21 goes on.
    if (r.height <= 2 * z.u1 + z.u18) return parts;
    auto& st = item.PartStates();
    std::int32_t x = std::int32_t(float(r.x + z.u1) + 2 * scale);
    const std::int32_t top = std::int32_t(float(r.y + 2 * z.u1) + 3 * scale);
    // The difference of two truncated edges, which can miss u18 by one across zero: scale 1.5, u1
    // = 1, u18 = 27 and r.y = -12 give edges -5 and 21, so 26.
    const std::int32_t height = std::int32_t(float(r.y + 2 * z.u1 + z.u18) + 3 * scale) - top;
    std::int32_t placed = 0;
    // Asks for room for the badges placed so far plus one more: with u1 = 1 and u18 = 18, a width
    // of 20 for the first and 38 after one. Failing it ends the whole layout, so the drop-down,
    // band, box and icon are left out too.
    auto tooNarrow = [&] { return std::int64_t(r.width) < 2 * z.u1 + std::int64_t(z.u18) * (1 + placed); };
    if (tooNarrow()) return parts;
    struct Slot {
        bool flag;
        std::int32_t* state;
        std::int32_t code;
        bool painted;
        bool advancesWhenPainted;
    };
    // The order here is the order from left to right. Hit testing gives each flagged badge a
    // place; painting skips those not painted and moves on only past those that advance.
    const Slot slots[] = {
        {item.HasAdjustments(), &st.adjust, kItemPartAdjustmentsIcon, true, true},
        {item.HasAppliedEffects(), &st.appliedEffects, kItemPartAppliedEffectsIcon, true, true},
        {item.IsTrimmed(), &st.trimmed, kItemPartTrimmedIcon, false, false},
        {item.IsMTClip(), &st.mt, kItemPartTrimwiseClipIcon, false, false},
        {item.IsReadyreelClip(), &st.readyreel, kItemPartReadyreelClipIcon, selected, false},
    };
    for (const Slot& slot : slots) {
        if (!slot.flag) continue;
        const Rect rect(x, top, z.u18, height);
        if (forHitTest) {
            parts.push_back({CellPartKind::kBadge, slot.code, rect, rect, slot.state});
        } else {
            if (!slot.painted) continue;
            parts.push_back({CellPartKind::kBadge, slot.code, rect, rect, slot.state});
            if (!slot.advancesWhenPainted) continue;
        }
        x += z.u18;
        ++placed;
        if (tooNarrow()) return parts;
    }
    if (r.width >= z.u18) {
        const std::int32_t dx = std::int32_t(float(r.x + r.width - z.u18 - z.u1) - 2 * scale);
        const std::int32_t dy = std::int32_t(float(top) + scale);
        const Rect paint(dx, dy, z.u18, std::int32_t(float(top + z.u18) + scale) - dy);
        // Reaches two scaled pixels below the painted area: with scale 1, top 5 and u18 = 18, both
        // start at 6, with heights 18 and 20.
        const Rect hit(dx, dy, z.u18, std::int32_t(float(top + z.u18) + 3 * scale) - dy);
        parts.push_back({CellPartKind::kDropDown, kItemPartFadeMenuIcon, paint, hit, &st.dropDown});
    }
    const std::int32_t bandTop = r.y + r.height - z.u34;
    // The band is only painted and has no state. It is listed ahead of the box and icon that lie
    // over it.
    if (!forHitTest) {
        const Rect band(r.x + z.u1, std::int32_t(float(r.y + r.height - z.u34) - scale), r.width - 2 * z.u1,
                        z.u34 - z.u1);
        parts.push_back({CellPartKind::kBand, 0, band, band, nullptr});
    }
    const Rect duration(r.x + z.u5, bandTop + (z.u34 - z.u21) / 2, textWidth + 3 * z.u5, z.u21);
    const std::int32_t iw = selected ? z.u24 : z.u22;
    const std::int32_t ih = selected ? z.u24 : z.u17;
    const Rect iconPaint(r.x + r.width - iw - z.u5, bandTop + (z.u34 - ih) / 2, iw, ih);
    // Independent of the selection, unlike the painted icon, and as high as the band, so the
    // target keeps its size when the icon grows.
    const Rect iconHit(r.x + r.width - 3 * z.u5 - z.u24, bandTop, 3 * z.u5 + z.u24, z.u34);
    if (forHitTest) {
        // A cell this narrow offers neither icon nor box to hit testing, though badges and the
        // drop-down already listed remain.
        if (r.width < z.u24) return parts;
        parts.push_back({CellPartKind::kTypeIcon, kItemPartMediaIcon, iconPaint, iconHit, &st.selectedTypeIcon});
        parts.push_back({CellPartKind::kDurationBox, kItemPartDurationIcon, duration, duration, &st.durationBox});
    } else {
        parts.push_back({CellPartKind::kDurationBox, kItemPartDurationIcon, duration, duration, &st.durationBox});
        parts.push_back({CellPartKind::kTypeIcon, kItemPartMediaIcon, iconPaint, iconHit,
                         selected ? &st.selectedTypeIcon : &st.typeIcon});
    }
    return parts;
}

}  // namespace StoryrailBay::internal
