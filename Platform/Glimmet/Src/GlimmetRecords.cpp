/*
 * Owns the one recorder that the groups append to, and gives tests snapshots of it to read and
 * filter.
 */
#include "GlimmetRecordsImpl.h"

#include "Glimmet/Testing/GlimmetRecords.h"

namespace Glimmet {

qelcore::testing::Recorder<Testing::GlimmetRecord>& Records() {
    // Built on first use, so a group made during static initialisation finds it ready.
    static qelcore::testing::Recorder<Testing::GlimmetRecord> records;
    return records;
}

}  // namespace Glimmet

namespace Glimmet::Testing {

std::vector<GlimmetRecord> GetRecords() { return Records().Snapshot(); }

std::vector<std::string> GetValues(const std::string& groupName) {
    std::vector<std::string> out;
    // Matches on the name and not the serial.
    for (const auto& r : Records().Snapshot())
        if (r.kind == GlimmetRecord::Kind::kValue && r.groupName == groupName) out.push_back(r.key + "=" + r.value);
    return out;
}

void ClearRecords() { Records().Clear(); }
void SetRecording(bool on) { Records().SetRecording(on); }

}  // namespace Glimmet::Testing
