/*
 * Keeps the one shortcut manager with its command contexts, its menus and the choice of the
 * shortcut set to load. Initialize sets the presets folder and puts the global context in front,
 * so it has to run before set paths are built or a set is loaded. Loading resolves the preferred
 * file, reads its keys into the contexts and then activates the global one. Activation refreshes
 * the menu texts and resets the key mode, which is why many methods end by activating the current
 * context again. While shortcuts are suspended, an unforced activation only records the name.
 */
#include "Widgetry/ShortcutManagerImpl.h"

#include <algorithm>
#include <memory>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "Kasp/Directory.h"
#include "Kasp/DirectoryRegistry.h"
#include "Kasp/Language.h"
#include "Kasp/PathUtils.h"
#include "Plov/Plov.h"
#include "Tuvex/MenuUtils.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/FoldCase.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

// Holds a bare file name in UTF-8, without a folder; GetShortcutFilePath works out the folder from
// the name.
const qelcore::utility::ImmutableString kPrefsShortcutsFilename("FE.Prefs.Shortcuts.Filename");

namespace {

using Kasp::PathUtils;

constexpr int kTypeEditor = 4;
constexpr int kTypeProEditor = 5;
constexpr const char16_t* kOtherEditorSet1 = u"Norvex DV 3.5";
constexpr const char16_t* kOtherEditorSet2 = u"Clipforge Pro 4.0";
constexpr const char16_t* kExtension = u".kys";

// Handed out by reference so that creation, Destroy and the destructor all change the same owner.
std::unique_ptr<ShortcutManagerImpl>& Singleton() {
    static std::unique_ptr<ShortcutManagerImpl> manager;
    return manager;
}

PlatformString FactorySetName() {
    switch (Plov::GetApplicationType()) {
        case kTypeEditor: return u"Quendor Vantrelle Mirovel Factory Defaults";
        case kTypeProEditor: return u"Quendor Vantrelle Pro Factory Defaults";
        default: return {};
    }
}

PlatformString CustomSetName() {
    switch (Plov::GetApplicationType()) {
        case kTypeEditor: return u"Quendor Vantrelle Mirovel Custom";
        case kTypeProEditor: return u"Quendor Vantrelle Pro Custom";
        default: return {};
    }
}

// The type check also keeps an empty name from passing as a preset: for other application types
// FactorySetName is empty and would match it.
bool IsPresetName(const PlatformString& name) {
    if (name == FactorySetName()) return Plov::GetApplicationType() == kTypeEditor ||
                                         Plov::GetApplicationType() == kTypeProEditor;
    return Plov::GetApplicationType() == kTypeProEditor && (name == kOtherEditorSet1 || name == kOtherEditorSet2);
}

// Throws instead of returning null, so callers use the result unchecked.
qelcore::classref::InterfaceRef<BE::IProperties> Preferences() {
    qelcore::classref::InterfaceRef<BE::IProperties> properties(BE::GetBackend());
    if (!properties) throw qelcore::classref::NullInterfaceException();
    return properties;
}

PlatformString DocumentsFolder() { return Kasp::DirectoryRegistry::FindDirectory("vantrelledocuments"); }

}  // namespace

// Also registers the new object as the ShortcutManager instance. Get, by contrast, never creates
// one and returns null before this has run.
ShortcutManagerImpl& ShortcutManagerImpl::GetOrCreate() {
    auto& manager = Singleton();
    if (!manager) {
        manager.reset(new ShortcutManagerImpl());
        ShortcutManager::SetInstance(manager.get());
    }
    return *manager;
}

ShortcutManagerImpl* ShortcutManagerImpl::Get() { return Singleton().get(); }

ShortcutManagerImpl::ShortcutManagerImpl() { KeySpec::InitExtendedFlagsTable(); }

ShortcutManagerImpl::~ShortcutManagerImpl() {
    // Matters when the object is deleted other than through Destroy: the owner lets go, or it
    // would delete the object a second time. Under Destroy, reset has already emptied the pointer,
    // so the test fails.
    if (Singleton().get() == this) Singleton().release();
}

bool ShortcutManagerImpl::Destroy() {
    Singleton().reset();
    return true;
}

void ShortcutManagerImpl::Initialize(const PlatformString& presetsRoot) {
    // Ends in a slash, because file names are appended directly and IsPresetFile compares against
    // the whole folder.
    mPresetsFolder = PathUtils::AddTrailingSlash(PathUtils::AddTrailingSlash(presetsRoot) + Kasp::GetLanguageString());
    auto* localizer = qelcore::config::Localizer::Get();
    const PlatformString display =
        localizer ? localizer->Localize("$$$/Libraries/Tuvex/TuvexGlobalContextText=Application") : u"Application";
    // Put in front, not appended: a handler may register its context before
    // the framework initialises, and lookups that miss fall back to the first.
    if (GetContextCount() == 0 || GetFirstContext()->GetName() != "global") {
        // Moves contexts registered earlier up by one, so an index taken before this no longer
        // fits.
        mContexts.insert(mContexts.begin(), std::make_shared<CommandContext>(CommandContext::MakeGlobal(display)));
    }
    AddToNameListA(u"Edit");
}

bool ShortcutManagerImpl::LoadPreferredShortcuts() {
    const bool read = ReadShortcutFile(GetShortcutFilePath(4));
    // Forced, because "global" may already be the active name and the menus must still show the
    // keys just read. It happens even if the read failed; the result tells only about the read.
    SetActiveContext("global", true);
    return read;
}

void ShortcutManagerImpl::SetActiveContext(const std::string& name, bool force) {
    if (name.empty()) return;
    if (!force && name == mActiveContextName) return;
    if (mContexts.empty()) return;
    // An unknown name gives the first context, and that context's own name is what gets stored,
    // not the one asked for.
    CommandContext* context = GetContext(name);
    mActiveContextName = context->GetName();
    if (!mSuspended || force) {
        context->UpdateMenuText();
        // No mode that SetMode acts on equals -1, so the next call with 0 or 1 takes effect even
        // if it repeats the earlier mode.
        mMode = -1;
        mMinimalMapInUse = false;
    }
}

// Applies whatever context was named during the suspension, when only the name was recorded.
void ShortcutManagerImpl::ResumeShortcuts() {
    mSuspended = false;
    SetActiveContext(mActiveContextName, true);
}

void ShortcutManagerImpl::SetMode(int mode) {
    if (mode == mMode) return;
    mMode = mode;
    // Other modes leave the map choice alone: after 0 and then 2, the minimal map stays in use
    // until mode 1 or a new activation.
    if (mode == 0) mMinimalMapInUse = true;
    else if (mode == 1) mMinimalMapInUse = false;
}

// Forgets menus whose platform handle no longer names a menu. The main menu is not part of this
// list.
void ShortcutManagerImpl::DropStaleMenus() {
    std::erase_if(mMenus, [](const MenuRef& menu) { return !IsMenu(MenuUtils::GetPlatformMenuFromQELMenu(menu)); });
}

void ShortcutManagerImpl::SetMainMenu(const MenuRef& menu, bool reapply) {
    mMainMenu = menu;
    if (reapply) SetActiveContext(mActiveContextName, true);
}

void ShortcutManagerImpl::AddMenu(const MenuRef& menu, bool reapply) {
    DropStaleMenus();
    if (std::find(mMenus.begin(), mMenus.end(), menu) == mMenus.end()) mMenus.push_back(menu);
    // The suspension is tested here because a forced activation would go ahead in spite of it.
    if (reapply && !mSuspended) SetActiveContext(mActiveContextName, true);
}

void ShortcutManagerImpl::RemoveMenu(const MenuRef& menu) {
    DropStaleMenus();
    std::erase(mMenus, menu);
}

// The main menu comes first even when it is null, so callers must allow for that.
void ShortcutManagerImpl::GetMenus(std::vector<MenuRef>& menus) {
    DropStaleMenus();
    menus.clear();
    menus.push_back(mMainMenu);
    menus.insert(menus.end(), mMenus.begin(), mMenus.end());
}

// An unknown context name puts the ID on the first context, through GetContext's fallback.
void ShortcutManagerImpl::AddWindowMenuID(const std::string& contextName, int id) {
    if (CommandContext* context = GetContext(contextName)) context->AddWindowMenuID(id);
}

void ShortcutManagerImpl::RemoveWindowMenuID(const std::string& contextName, int id) {
    if (CommandContext* context = GetContext(contextName)) context->RemoveWindowMenuID(id);
}

void ShortcutManagerImpl::AddUnique(std::vector<PlatformString>& list, const PlatformString& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

bool ShortcutManagerImpl::IsInNameListA(const PlatformString& text) const {
    return std::find(mNameListA.begin(), mNameListA.end(), text) != mNameListA.end();
}

// The display name of a context that already exists stays as it was. Returned pointers stay valid
// as the list grows, since the list holds shared pointers to the contexts.
CommandContext* ShortcutManagerImpl::AddContext(const std::string& name, const PlatformString& displayName) {
    // A known name answers its own context, not whichever came last: a caller
    // that fills the returned context must never fill another's.
    for (const auto& context : mContexts)
        if (context->GetName() == name) return context.get();
    mContexts.push_back(std::make_shared<CommandContext>(name, displayName));
    return mContexts.back().get();
}

CommandContext* ShortcutManagerImpl::GetFirstContext() { return mContexts.empty() ? nullptr : mContexts.front().get(); }

// An index past the end gives the first context; the result is null only when there are none.
CommandContext* ShortcutManagerImpl::GetContextAt(std::uint64_t index) {
    if (index < mContexts.size()) return mContexts[index].get();
    return GetFirstContext();
}

CommandContext* ShortcutManagerImpl::GetContext(const std::string& name) {
    for (const auto& context : mContexts)
        if (context->GetName() == name) return context.get();
    return GetFirstContext();
}

std::uint64_t ShortcutManagerImpl::GetContextIndex(const std::string& name) const {
    for (std::size_t i = 0; i < mContexts.size(); ++i)
        if (mContexts[i]->GetName() == name) return i;
    // Zero also stands for an unknown name, so it does not prove that the first context matched.
    return 0;
}

CommandContext* ShortcutManagerImpl::ActiveContext() {
    for (const auto& context : mContexts)
        if (context->GetName() == mActiveContextName) return context.get();
    return GetFirstContext();
}

void ShortcutManagerImpl::ClearKeyCommandMaps() {
    for (const auto& context : mContexts) context->ClearKeyCommandMaps();
}

// ReadShortcuts uses these keys to refuse a file's binding that would take a fixed key.
void ShortcutManagerImpl::GetFixedShortcutKeys(std::set<KeySpec>& keys) const {
    keys.clear();
    for (const auto& [id, key] : mFixed) keys.insert(key);
}

void ShortcutManagerImpl::GetFixedShortcutCommands(std::set<int>& commands) const {
    commands.clear();
    for (const auto& [id, key] : mFixed) commands.insert(id);
}

// Kinds 0 to 2 are presets, 3 is the custom set in the documents folder and 4 is the set named in
// the preference. Only kind 4 checks the disk, falling back to kind 0, whose path is returned
// unchecked.
PlatformString ShortcutManagerImpl::GetShortcutFilePath(int kind) {
    switch (kind) {
        case 0: return mPresetsFolder + FactorySetName() + kExtension;
        case 1: return mPresetsFolder + kOtherEditorSet1 + kExtension;
        case 2: return mPresetsFolder + kOtherEditorSet2 + kExtension;
        case 3: return DocumentsFolder() + CustomSetName() + kExtension;
        case 4: break;
        default: return {};
    }
    auto properties = Preferences();
    // A set chosen in another running editor is saved to the file, not to our copy.
    properties->Synchronize();
    BE::SerializeableValue stored(std::string{});
    properties->GetValue(kPrefsShortcutsFilename, stored);
    // Only a file name is taken from the preference, so a stored "../x"
    // cannot reach outside the two folders.
    const PlatformString fileName = PathUtils::GetFullFilePart(qelcore::utility::UTF8to16(stored.GetUTF8String()));
    if (fileName.empty()) return GetShortcutFilePath(0);
    // The name alone decides the folder: a preset name is looked for among the presets, any other
    // in the documents folder.
    const PlatformString folder = IsPresetName(PathUtils::GetFilePart(fileName)) ? mPresetsFolder : DocumentsFolder();
    const PlatformString candidate = folder + fileName;
    return PathUtils::ExistsOnDisk(candidate) ? candidate : GetShortcutFilePath(0);
}

// Preset paths are listed without checking that they exist.
void ShortcutManagerImpl::ListShortcutFiles(std::vector<PlatformString>& files) {
    files.clear();
    files.push_back(GetShortcutFilePath(0));
    if (Plov::GetApplicationType() != kTypeEditor) {
        files.push_back(GetShortcutFilePath(1));
        files.push_back(GetShortcutFilePath(2));
    }
    auto documents = Kasp::Directory::ConstructDirectory(DocumentsFolder());
    documents->GetContainedFilePaths(files, kExtension, false, Kasp::Directory::kNoLimit, {});
}

// Goes by folder, ignoring case, so any file directly in the presets folder counts, whatever its
// name. WriteShortcutFile relies on this to leave such files alone.
bool ShortcutManagerImpl::IsPresetFile(const PlatformString& path) {
    const PlatformString folder = PathUtils::GetDrivePart(path) + PathUtils::GetDirectoryPart(path);
    return qelcore::utility::FoldCase(folder) == qelcore::utility::FoldCase(mPresetsFolder);
}

// Stores the choice but does not read the set; loading is a separate step. Only the file name is
// kept, so "D:\Sets\Mine.kys" is stored as "Mine.kys" and later looked for in the documents
// folder.
void ShortcutManagerImpl::SelectShortcutFile(const PlatformString& path) {
    if (path.empty()) return;
    auto properties = Preferences();
    // A read-only preference stays unchanged, and the user interface thread gets a warning
    // instead.
    if (properties->IsReadOnly(kPrefsShortcutsFilename)) {
        qelcore::messaging::PostMessageToUIThread(properties->GetWarningStation(),
                                                  BE::OverrideReadOnlyPropertyWarningMessage());
    } else {
        properties->SetValue(kPrefsShortcutsFilename,
                             BE::SerializeableValue(qelcore::utility::UTF16to8(PathUtils::GetFullFilePart(path))), true);
    }
    SetActiveContext(mActiveContextName, true);
}

}  // namespace Tuvex
