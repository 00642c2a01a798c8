/*
 * Keeps one shared set of panel lengths, computed during static initialisation.
 */
#include "PanelMetrics.h"

namespace KitPanel::internal {

namespace {
const PanelMetrics kMetrics;
}  // namespace

const PanelMetrics& Metrics() { return kMetrics; }

}  // namespace KitPanel::internal
