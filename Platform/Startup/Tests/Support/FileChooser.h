#pragma once
// Where Add Media's file chooser has its controls, in the main window at its
// first size and scale 1, as the desktop runs click them.
#include "Tuvex/Types.h"

namespace startup_desktop_test {

struct FileChooser {
    static constexpr Tuvex::Point kPath{140, 58};
    static constexpr Tuvex::Point kGo{311, 58};
    static constexpr Tuvex::Point kImport{311, 474};
    static constexpr int kFileX = 240, kFirstFileY = 102, kFilePitch = 18;
    static constexpr Tuvex::Rect kFiles{172, 95, 240, 60};
    // The file row i (window coordinates).
    static constexpr Tuvex::Point FileRow(int i) { return {kFileX, kFirstFileY + i * kFilePitch}; }
};

}  // namespace startup_desktop_test
