/*
 * Holds a workspace's effect list and moves it to and from keyed storage. Register ties the class
 * id to a maker of empty records, which SerializeIn can then fill. Each category goes into a child
 * of its own, and its lists are stored as a count followed by numbered keys. SerializeOut and
 * SerializeIn must agree on every key name, so a change to one needs the same change in the other.
 */
#include "Tesk/WorkspaceEffectListInfo.h"

#include <string>

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "qelcore/classref/ClassFactory.h"

namespace Tesk {

const qelcore::utility::Guid kWorkspaceEffectListInfoClassID{"{5D7C2E41-8B0F-4E6A-9C3D-2A61F0B7E915}"};

namespace {
// Counts above this are malformed: the reader never allocates for them and
// stops at the first missing element anyway.
constexpr std::uint32_t kMaxItems = 100000;

// Numbers start at 0, so the first category is stored under "Category0" and its first entry name
// under "EntryName0".
std::string Key(const char* prefix, std::uint32_t i) { return prefix + std::to_string(i); }
}  // namespace

const qelcore::utility::Guid& IWorkspaceEffectListInfo::GetIID() {
    static const qelcore::utility::Guid iid{"{22CBA2A8-4CEB-4B8C-BF71-B6A3EF25BB4B}"};
    return iid;
}

WorkspaceEffectListInfo::WorkspaceEffectListInfo(PlatformString workspaceID,
                                                 std::vector<WorkspaceEffectCategory> categories)
    : mWorkspaceID(std::move(workspaceID)), mCategories(std::move(categories)) {}

void WorkspaceEffectListInfo::Register() {
    // Makes repeated calls harmless: only the first one registers the class.
    if (qelcore::classref::ClassFactory::IsRegistered(kWorkspaceEffectListInfoClassID)) return;
    qelcore::classref::ClassFactory::RegisterClass(
        kWorkspaceEffectListInfoClassID, "kWorkspaceEffectListInfoClassID", "WorkspaceEffectListInfo", [] {
            // The record starts without content, as the factory has no workspace or categories to
            // pass.
            auto record = qelcore::classref::MakeRef<WorkspaceEffectListInfo>();
            return qelcore::classref::InterfaceRef<qelcore::classref::Unknown>(record->GetUnknown());
        });
}

qelcore::utility::ImmutableString WorkspaceEffectListInfo::GetClassNameW() {
    return qelcore::utility::ImmutableString("WorkspaceEffectListInfo");
}

void WorkspaceEffectListInfo::SerializeOut(BE::DataWriter& writer) const {
    writer.WriteUTF16("WorkspaceID", mWorkspaceID);
    writer.WriteUInt32("CategoryCount", static_cast<std::uint32_t>(mCategories.size()));
    for (std::uint32_t i = 0; i < mCategories.size(); ++i) {
        const auto& category = mCategories[i];
        auto child = writer.CreateChild(Key("Category", i));
        child->WriteUTF16("Name", category.name);
        // The count goes in beside the numbered keys because the reader uses it as the upper bound
        // of its loop.
        child->WriteUInt32("EntryCount", static_cast<std::uint32_t>(category.entries.size()));
        for (std::uint32_t j = 0; j < category.entries.size(); ++j) {
            child->WriteUTF16(Key("EntryName", j), category.entries[j].name);
            child->WriteBool(Key("EntryFlag", j), category.entries[j].flag);
        }
        child->WriteUInt32("FurtherCount", static_cast<std::uint32_t>(category.furtherNames.size()));
        for (std::uint32_t j = 0; j < category.furtherNames.size(); ++j)
            child->WriteUTF16(Key("Further", j), category.furtherNames[j]);
    }
}

// The leading number is ignored, so all stored data is read by the same rules.
void WorkspaceEffectListInfo::SerializeIn(std::uint32_t, BE::DataReader& reader) {
    mWorkspaceID = reader.ReadUTF16("WorkspaceID", {});
    // Reading replaces the content; without this, filling a record that is already in use would
    // add to its old categories.
    mCategories.clear();
    // A missing count reads as 0 and gives no categories, while a count of 4000000 is cut to
    // 100000.
    const std::uint32_t count = std::min(reader.ReadUInt32("CategoryCount", 0), kMaxItems);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto child = reader.GetChild(Key("Category", i));
        // Categories read so far are kept: a count of 3 with only "Category0" and "Category1"
        // present gives two.
        if (!child) break;
        WorkspaceEffectCategory category;
        category.name = child->ReadUTF16("Name", {});
        const std::uint32_t entries = std::min(child->ReadUInt32("EntryCount", 0), kMaxItems);
        // Only the name decides whether an entry exists. An entry without its flag is kept with
        // false, but a missing name ends the list even if later numbers are present.
        for (std::uint32_t j = 0; j < entries && child->HasKey(Key("EntryName", j)); ++j)
            category.entries.push_back(
                {child->ReadUTF16(Key("EntryName", j), {}), child->ReadBool(Key("EntryFlag", j), false)});
        const std::uint32_t further = std::min(child->ReadUInt32("FurtherCount", 0), kMaxItems);
        // Same rule as for the entries: the list ends at the count or at the first missing key,
        // whichever comes first.
        for (std::uint32_t j = 0; j < further && child->HasKey(Key("Further", j)); ++j)
            category.furtherNames.push_back(child->ReadUTF16(Key("Further", j), {}));
        mCategories.push_back(std::move(category));
    }
}

}  // namespace Tesk
