#pragma once
// A usage-analytics record: a group name with key and value texts, made when
// an operation starts and released when it ends. Every group, value and end
// is recorded in order (Glimmet/Testing/GlimmetRecords.h).
#include <cstdint>
#include <string>
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace Glimmet {

using qelcore::utility::PlatformString;

class GlimmetDataGroup {
public:
    explicit GlimmetDataGroup(std::string groupName);
    // With the flag the caller passes along with the name; the group record
    // carries it as its value ("true" or "false").
    GlimmetDataGroup(std::string groupName, bool flag);
    // With further names the group record keeps after the group name.
    GlimmetDataGroup(std::string groupName, std::vector<std::string> moreNames);
    virtual ~GlimmetDataGroup();
    GlimmetDataGroup(const GlimmetDataGroup&) = delete;
    GlimmetDataGroup& operator=(const GlimmetDataGroup&) = delete;

    const std::string& GetName() const { return mName; }
    // A null value text records an empty value.
    void SetDataValue(const std::string& key, const std::string& value);
    void SetDataValue(const std::string& key, const PlatformString& value);
    void SetDataValue(const std::string& key, const char* value) { SetDataValue(key, std::string(value ? value : "")); }
    // One more use of the named thing: counted by the analytics service,
    // where a value would only keep the last.
    void AddDataUsage(const std::string& key);

protected:
    // The group's serial number in the records.
    std::uint64_t GetSerial() const { return mSerial; }

private:
    std::string mName;
    std::uint64_t mSerial;
};

// Time categories of a workflow record.
using GlimmetTimeCategory = std::int32_t;

// A record of one workflow (a guided edit, a tool): it may be marked
// attempted, and ends completed or not.
class GlimmetWorkflowDataGroup : public GlimmetDataGroup {
public:
    GlimmetWorkflowDataGroup(std::string groupName, GlimmetTimeCategory category, bool timed);
    // With the workflow's three names (group, workflow, feature); the records
    // keep the group name as the group's name and all three in its names.
    GlimmetWorkflowDataGroup(std::string groupName, std::string workflowName, std::string featureName,
                             GlimmetTimeCategory category, bool timed);
    ~GlimmetWorkflowDataGroup() override;

    void SetAttempted(bool attempted);
    bool IsAttempted() const { return mAttempted; }
    // Ends the workflow once; later calls are ignored.
    void EndWorkflow(bool completed);
    bool IsEnded() const { return mEnded; }

private:
    bool mAttempted = false;
    bool mEnded = false;
};

}  // namespace Glimmet
