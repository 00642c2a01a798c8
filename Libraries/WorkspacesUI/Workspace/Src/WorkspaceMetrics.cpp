/*
 * Computes the layout lengths once, at first use, so a later change of the view scale factor
 * leaves them as they are.
 */
#include "Workspace/WorkspaceMetrics.h"

#include "Tuvex/Scale.h"

namespace WSP {

namespace {
// The cast drops the fraction: at 1.5, 25 becomes 37.
int Scaled(int length, float factor) { return static_cast<int>(static_cast<float>(length) * factor); }
}  // namespace

const WorkspaceMetrics& GetWorkspaceMetrics() {
    static const WorkspaceMetrics metrics = [] {
        const float f = Tuvex::GetViewScaleFactor();
        return WorkspaceMetrics{Scaled(38, f), Scaled(25, f), Scaled(7, f), Scaled(6, f), Scaled(1, f), Scaled(0, f)};
    }();
    return metrics;
}

}  // namespace WSP
