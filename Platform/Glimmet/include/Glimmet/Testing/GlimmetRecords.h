#pragma once
// What the analytics groups recorded, oldest first.
#include <cstdint>
#include <string>
#include <vector>

namespace Glimmet::Testing {

struct GlimmetRecord {
    enum class Kind { kGroup, kValue, kUsage, kAttempted, kEndWorkflow, kReleased };
    Kind kind = Kind::kGroup;
    std::uint64_t group = 0;  // serial of the group
    std::string groupName;
    std::string key;    // values and usages
    std::string value;  // values; "true"/"false" for attempted and end, and for
                        // a group made with a flag
    std::vector<std::string> names;  // groups: the name, then any further names it was made with
};

std::vector<GlimmetRecord> GetRecords();
// The values a group name got, "key=value" in order (all groups of the name).
std::vector<std::string> GetValues(const std::string& groupName);
void ClearRecords();
// Keeps every record until cleared (otherwise the newest few).
void SetRecording(bool on);

}  // namespace Glimmet::Testing
