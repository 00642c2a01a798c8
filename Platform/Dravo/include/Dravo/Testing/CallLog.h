#pragma once
// The record of calls made into the outside components that the editing
// and handler-support layers stand in for (managers, launchers, dialogs,
// locks): one line per call, "Class::Operation(arguments)", in call order.
#include <string>
#include <vector>

namespace Dravo::Testing {

void RecordCall(std::string call);
std::vector<std::string> GetCalls();
// The calls whose text starts with prefix.
std::vector<std::string> GetCalls(const std::string& prefix);
void ClearCalls();

}  // namespace Dravo::Testing
