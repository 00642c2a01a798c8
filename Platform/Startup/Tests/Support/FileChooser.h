#pragma once
// Where Add Media's file chooser has its controls, in the main window at its
// first size and scale 1, as the desktop runs click them.
#include "Tuvex/Types.h"

namespace startup_desktop_test {

struct FileChooser {
    // The title bar's Add Media, and its Files and Folders, which opens the chooser.
    static constexpr Tuvex::Point kAddMedia{36, 21};
    static constexpr Tuvex::Point kFilesAndFolders{210, 125};
    static constexpr Tuvex::Point kPath{140, 58};
    static constexpr Tuvex::Point kGo{311, 58};
    static constexpr Tuvex::Point kImport{311, 474};
    static constexpr int kFileX = 240, kFirstFileY = 102, kFilePitch = 18;
    static constexpr Tuvex::Rect kFiles{172, 95, 240, 60};
    // The path field's row, where the Add Media panel shows its heading
    // (the panel's buttons, framed by a guided step, lie below it).
    static constexpr Tuvex::Rect kPathRow{6, 46, 400, 24};
    // The file row i (window coordinates).
    static constexpr Tuvex::Point FileRow(int i) { return {kFileX, kFirstFileY + i * kFilePitch}; }
};

}  // namespace startup_desktop_test
