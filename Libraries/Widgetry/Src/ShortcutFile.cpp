// The ".kys" shortcut-set files: a "shortcuts" dictionary (version 4) with a
// "context.<name>" dictionary per context holding "itemcount" and the
// "item.<i>" dictionaries of the commands that have a key.
#include <algorithm>
#include <charconv>

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "BE/Serialization/SerializeKey.h"
#include "BE/Serialization/XMLFile.h"
#include "Kasp/PathUtils.h"
#include "Tuvex/MessageBox.h"
#include "Widgetry/ShortcutManagerImpl.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/ReplaceInString.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

namespace {

constexpr std::uint32_t kCurrentVersion = 4;
constexpr std::uint32_t kLegacyVersion = 3;
constexpr const char* kShortcutsKey = "shortcuts";
constexpr const char* kContextPrefix = "context.";
constexpr const char* kItemPrefix = "item.";
constexpr const char* kItemCountKey = "itemcount";
// Virtual-key codes are one byte.
constexpr std::uint32_t kMaxVirtualKey = 0xFF;

// The indices of the item dictionaries the context holds below its count, in
// index order: the count says how many were written, the file what is there.
std::vector<std::uint64_t> PresentItemIndices(const BE::DataReader& context, std::uint32_t itemCount) {
    std::vector<std::uint64_t> indices;
    const std::string prefix = kItemPrefix;
    for (const std::string& key : context.GetKeys()) {
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        std::uint64_t index = 0;
        const char* begin = key.data() + prefix.size();
        const char* end = key.data() + key.size();
        const auto [ptr, error] = std::from_chars(begin, end, index);
        if (error != std::errc() || ptr != end || index >= itemCount) continue;
        if (BE::CreateKeyWithIndex(kItemPrefix, index).str() != key) continue;  // "item.01" is not item 1
        indices.push_back(index);
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

using qelcore::config::Localize;

}  // namespace

bool ShortcutManagerImpl::WriteShortcutFile(const PlatformString& path) {
    // Sets in the presets folder are never overwritten.
    if (IsPresetFile(path)) return true;
    auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
    if (!writer) throw qelcore::classref::NullInterfaceException();
    auto root = writer->GetRootDataWriter();
    // Nothing can be written without a root: the caller hears of the failure
    // rather than believe the set saved.
    if (!root) return false;
    auto shortcuts = root->CreateChild(kShortcutsKey);
    shortcuts->SetVersion(kCurrentVersion);
    for (const auto& context : mContexts) {
        auto contextWriter = shortcuts->CreateChild(BE::CreateKeyWithSuffix(kContextPrefix, context->GetName()));
        std::uint32_t count = 0;
        for (const auto& [name, info] : context->GetCommandNameMap()) {
            if (!info.HasShortcut()) continue;
            auto item = contextWriter->CreateChild(BE::CreateKeyWithIndex(kItemPrefix, count++));
            const KeySpec& key = info.GetShortcut();
            item->WriteUTF8("commandname", qelcore::utility::UTF16to8(qelcore::utility::UTF8to16(name)));
            item->WriteUInt32("virtualkey", static_cast<std::uint32_t>(key.GetKey()));
            item->WriteBool("modifier.ctrl", key.Control());
            item->WriteBool("modifier.alt", key.Alt());
            item->WriteBool("modifier.shift", key.Shift());
        }
        contextWriter->WriteUInt32(kItemCountKey, count);
    }
    return writer->WriteToFile(path) >= 0;
}

bool ShortcutManagerImpl::ReadShortcuts(const BE::DataReader& shortcuts) {
    std::set<KeySpec> fixedKeys;
    GetFixedShortcutKeys(fixedKeys);
    for (const auto& context : mContexts) context->ClearShortcuts();
    for (const auto& context : mContexts) {
        auto contextReader = shortcuts.GetChild(BE::CreateKeyWithSuffix(kContextPrefix, context->GetName()));
        if (!contextReader) continue;
        auto& commands = context->GetCommandNameMap();
        const std::uint32_t count = contextReader->ReadUInt32(kItemCountKey, 0);
        for (const std::uint64_t index : PresentItemIndices(*contextReader, count)) {
            auto item = contextReader->GetChild(BE::CreateKeyWithIndex(kItemPrefix, index));
            if (!item) continue;
            const auto command = commands.find(item->ReadUTF8("commandname", ""));
            if (command == commands.end()) continue;
            const std::uint32_t virtualKey = item->ReadUInt32("virtualkey", 0);
            // Key 0 is the empty key: set, it would leave the command without
            // a shortcut all the same, only with stray modifier flags that no
            // write keeps; the cleared command is that state without them.
            // A code above one byte is no key a keyboard sends: taken in, it
            // would show in menus and tooltips as a bare modifier ("Ctrl+")
            // and, past the int range, turn negative. The item is damaged and
            // skipped like one naming an unknown command.
            if (virtualKey == 0 || virtualKey > kMaxVirtualKey) continue;
            const KeySpec key(static_cast<int>(virtualKey), item->ReadBool("modifier.ctrl", false),
                              item->ReadBool("modifier.alt", false), item->ReadBool("modifier.shift", false));
            if (mFixed.count(command->second.GetCommandID()) || fixedKeys.count(key)) continue;
            command->second.SetShortcut(key);
        }
    }
    return true;
}

bool ShortcutManagerImpl::ReadShortcutFile(const PlatformString& path) {
    const PlatformString setName = Kasp::PathUtils::GetFilePart(path);
    auto reader = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileReader>(BE::kXMLFileReaderClassID);
    if (!reader) throw qelcore::classref::NullInterfaceException();
    if (reader->ReadFromFile(path) < 0) return false;
    auto root = reader->GetRootDataReader();
    auto shortcuts = root ? root->GetChild(kShortcutsKey) : nullptr;
    if (!shortcuts) return false;
    const std::uint32_t version = shortcuts->GetVersion();
    if (version == kCurrentVersion) return ReadShortcuts(*shortcuts);
    if (version == kLegacyVersion) {
        ReadShortcuts(*shortcuts);
        // The set is in use whether or not its upgrade could be saved (a
        // read-only folder); the next read upgrades it again.
        WriteShortcutFile(path);
        return true;
    }
    const PlatformString message = qelcore::utility::ReplaceInString(
        Localize("$$$/Vantrelle/Libraries/Tuvex/IncorrectVersionTemplate=The shortcut key file @0 is incompatible "
                 "with this version of Vantrelle Mirovel"),
        {setName});
    MessageBoxW(message, u"", MBFlag::kOK, MBIcon::kStop, MBResult::kNone, u"", u"", u"");
    return false;
}

}  // namespace Tuvex
