/*
 * Scales the preset list's design sizes a single time into one shared constant table, so a view
 * scale that changes later does not alter it.
 */
#include "PresetLengths.h"

#include "Tuvex/Scale.h"

namespace KitPanel::internal {

namespace {

// Truncates toward zero: at scale 1.5 a design length of 73 becomes 109, not 110.
std::int32_t S(double design) { return static_cast<std::int32_t>(design * Tuvex::GetViewScaleFactor()); }

PresetLengths Compute() {
    PresetLengths l{};
    l.clipBoundsWidth = S(160);
    l.clipBoundsHeight = S(120);
    l.playWidth = static_cast<std::uint8_t>(S(24));
    l.playHeight = static_cast<std::uint8_t>(S(21));
    l.badgeInset = S(22);
    l.thumbWidth = S(130);
    l.thumbHeight = S(73);
    l.indent = S(15);
    l.buttonStrip = S(40);
    l.applyWidth = S(80);
    l.applyHeight = S(20);
    l.heightBeforeList = S(200);
    l.imagePanelHeight = S(75);
    l.shapePanelHeight = S(200);
    l.messageInset = S(10);
    return l;
}

}  // namespace

const PresetLengths& Lengths() {
    // Built on the first call, so another file's static initialiser may call this before gAtLoad
    // is set.
    static const PresetLengths lengths = Compute();
    return lengths;
}

namespace {
// Taken when the library loads.
const PresetLengths& gAtLoad = Lengths();
}  // namespace

}  // namespace KitPanel::internal
