#pragma once
// Pixel sizes of the workspace framework, at the display scale. They are
// computed from their unscaled values on first use (after the display scale
// is settled) and never change afterwards.

namespace WSP {

struct WorkspaceMetrics {
    int actionBarHeight;         // 38 unscaled
    int panelTitleBarHeight;     // 25
    int panelInset;              // 7
    int splitterThickness;       // 6
    int splitterEdgeLine;        // 1
    int fixedSplitterThickness;  // 0
};

const WorkspaceMetrics& GetWorkspaceMetrics();

}  // namespace WSP
