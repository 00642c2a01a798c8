#include "SharedPanes/ScaledLengths.h"

#include <array>
#include <utility>

#include "Tuvex/Scale.h"

namespace WCV {

namespace {

// The design lengths the views use, converted once while the library's static
// data is set up; a later change of the scale leaves them alone.
constexpr std::array kDesignLengths = {1, 2, 5, 8, 9, 10, 12, 14, 15, 20, 22, 23, 70, 75, 90, 130, 140, 150, 202, 680};

int Truncated(int n, float scale) { return static_cast<int>(static_cast<float>(n) * scale); }

struct Table {
    float scale;
    std::array<std::pair<int, int>, kDesignLengths.size()> lengths;
    Table() : scale(Tuvex::GetViewScaleFactor()) {
        for (std::size_t i = 0; i < kDesignLengths.size(); ++i)
            lengths[i] = {kDesignLengths[i], Truncated(kDesignLengths[i], scale)};
    }
};

const Table& GetTable() {
    static const Table table;
    return table;
}
// Forces the conversion while the library loads.
const Table& gLoaded = GetTable();

}  // namespace

int ScaledLength(int designLength) {
    const Table& table = GetTable();
    for (const auto& [design, scaled] : table.lengths)
        if (design == designLength) return scaled;
    return Truncated(designLength, table.scale);
}

}  // namespace WCV
