#pragma once
// Command ids the shared views (transport bar, timeline header) own, one row
// each in SharedPanes/SharedPanesCommandIDs.def. Ids the bars share with the
// manager and the storyboard are in Workspace/CommandIDs.h.
#include <array>
#include <cstddef>
#include <iterator>

#include "Tuvex/Command.h"

namespace WCV {

using Tuvex::CommandID;
using Tuvex::MakeCommandID;

// One constant per row of SharedPanes/SharedPanesCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr CommandID name = value;
#include "SharedPanes/SharedPanesCommandIDs.def"
#undef CW_VOCABULARY_ID

// The playback-settings menu's items past its range.
inline constexpr CommandID kCmdPlaybackSettingsExtra[] = {6171, 6173, 6175, 6176};

namespace detail {
inline constexpr CommandID kRows[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "SharedPanes/SharedPanesCommandIDs.def"
#undef CW_VOCABULARY_ID
};
// The menu's items between its first and last row.
inline constexpr std::size_t kPlaybackSettingsBetween = kCmdPlaybackSettingsLast - kCmdPlaybackSettingsFirst - 1;
}  // namespace detail

// Every id above, for the checks that walk the vocabulary: the table's rows,
// then the playback-settings items between the first and the last, then the
// extra ones.
inline constexpr auto kAll = [] {
    std::array<CommandID,
               std::size(detail::kRows) + detail::kPlaybackSettingsBetween + std::size(kCmdPlaybackSettingsExtra)>
        all{};
    std::size_t n = 0;
    for (const CommandID id : detail::kRows) all[n++] = id;
    for (CommandID id = kCmdPlaybackSettingsFirst + 1; id < kCmdPlaybackSettingsLast; ++id) all[n++] = id;
    for (const CommandID id : kCmdPlaybackSettingsExtra) all[n++] = id;
    return all;
}();

}  // namespace WCV
