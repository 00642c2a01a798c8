/*
 * Every group takes a serial number when it is made and appends to one shared recorder as it goes:
 * a group record first, then values, usages and workflow marks, and a release record on
 * destruction. Serial and name are stamped on each record, so groups that share a name can still
 * be told apart.
 */
#include "Glimmet/GlimmetDataGroup.h"

#include <atomic>

#include "GlimmetRecordsImpl.h"
#include "qelcore/utility/UTF.h"

namespace Glimmet {

using Testing::GlimmetRecord;

namespace {
// The counter is raised before it is returned, so serials start at 1 and a record's default of 0
// names no group. Being atomic, it gives groups made on different threads different numbers.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}
}  // namespace

GlimmetDataGroup::GlimmetDataGroup(std::string groupName) : mName(std::move(groupName)), mSerial(NextSerial()) {
    Records().Append({GlimmetRecord::Kind::kGroup, mSerial, mName, {}, {}, {mName}});
}

GlimmetDataGroup::GlimmetDataGroup(std::string groupName, bool flag)
    : mName(std::move(groupName)), mSerial(NextSerial()) {
    Records().Append({GlimmetRecord::Kind::kGroup, mSerial, mName, {}, flag ? "true" : "false", {mName}});
}

GlimmetDataGroup::GlimmetDataGroup(std::string groupName, std::vector<std::string> moreNames)
    : mName(std::move(groupName)), mSerial(NextSerial()) {
    // The group name goes in front: "G" with {"W", "F"} is recorded with the names G, W, F.
    moreNames.insert(moreNames.begin(), mName);
    Records().Append({GlimmetRecord::Kind::kGroup, mSerial, mName, {}, {}, std::move(moreNames)});
}

// Runs after a derived destructor, so it uses the base's own members only.
GlimmetDataGroup::~GlimmetDataGroup() { Records().Append({GlimmetRecord::Kind::kReleased, mSerial, mName, {}, {}}); }

void GlimmetDataGroup::SetDataValue(const std::string& key, const std::string& value) {
    Records().Append({GlimmetRecord::Kind::kValue, mSerial, mName, key, value});
}

void GlimmetDataGroup::AddDataUsage(const std::string& key) {
    Records().Append({GlimmetRecord::Kind::kUsage, mSerial, mName, key, {}});
}

// Converts to UTF-8 and hands over to the string overload, so both kinds of text end in the same
// record.
void GlimmetDataGroup::SetDataValue(const std::string& key, const PlatformString& value) {
    SetDataValue(key, qelcore::utility::UTF16to8(value));
}

GlimmetWorkflowDataGroup::GlimmetWorkflowDataGroup(std::string groupName, GlimmetTimeCategory, bool)
    : GlimmetDataGroup(std::move(groupName)) {}

GlimmetWorkflowDataGroup::GlimmetWorkflowDataGroup(std::string groupName, std::string workflowName,
                                                   std::string featureName, GlimmetTimeCategory, bool)
    : GlimmetDataGroup(std::move(groupName), {std::move(workflowName), std::move(featureName)}) {}

GlimmetWorkflowDataGroup::~GlimmetWorkflowDataGroup() = default;

void GlimmetWorkflowDataGroup::SetAttempted(bool attempted) {
    mAttempted = attempted;
    Records().Append({GlimmetRecord::Kind::kAttempted, GetSerial(), GetName(), {}, attempted ? "true" : "false"});
}

// The first call fixes the outcome. The destructor does not call this, so a workflow dropped
// without it leaves a release record but no end record.
void GlimmetWorkflowDataGroup::EndWorkflow(bool completed) {
    if (mEnded) return;
    mEnded = true;
    Records().Append({GlimmetRecord::Kind::kEndWorkflow, GetSerial(), GetName(), {}, completed ? "true" : "false"});
}

}  // namespace Glimmet
