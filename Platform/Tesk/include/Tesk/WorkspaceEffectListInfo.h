#pragma once
// The effect list of one workspace as the effect layout file stores it: the
// workspace id and its categories, each with a name, effect entries (a name
// and a flag) and further effect names. A serialisable record registered
// with the class factory.
#include <cstdint>
#include <vector>

#include "BE/Serialization/ISerializeable.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/PlatformString.h"

namespace Tesk {

using qelcore::utility::PlatformString;

struct WorkspaceEffectEntry {
    PlatformString name;
    bool flag = false;
};

struct WorkspaceEffectCategory {
    PlatformString name;
    std::vector<WorkspaceEffectEntry> entries;
    std::vector<PlatformString> furtherNames;
};

extern const qelcore::utility::Guid kWorkspaceEffectListInfoClassID;

// The interface the record answers ({22CBA2A8-4CEB-4B8C-BF71-B6A3EF25BB4B}).
class IWorkspaceEffectListInfo : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual const PlatformString& GetWorkspaceID() const = 0;
    virtual const std::vector<WorkspaceEffectCategory>& GetCategories() const = 0;
};

class WorkspaceEffectListInfo final
    : public qelcore::classref::UnknownImpl<BE::ISerializeable, IWorkspaceEffectListInfo> {
public:
    WorkspaceEffectListInfo() = default;
    WorkspaceEffectListInfo(PlatformString workspaceID, std::vector<WorkspaceEffectCategory> categories);
    // Registers the class with the class factory (once).
    static void Register();

    const PlatformString& GetWorkspaceID() const override { return mWorkspaceID; }
    const std::vector<WorkspaceEffectCategory>& GetCategories() const override { return mCategories; }

    void SerializeIn(std::uint32_t version, BE::DataReader& reader) override;
    void SerializeOut(BE::DataWriter& writer) const override;
    std::uint32_t GetVersion() const override { return 1; }
    qelcore::classref::ClassID GetClassID() override { return kWorkspaceEffectListInfoClassID; }
    qelcore::utility::ImmutableString GetClassNameW() override;

private:
    PlatformString mWorkspaceID;
    std::vector<WorkspaceEffectCategory> mCategories;
};

}  // namespace Tesk
