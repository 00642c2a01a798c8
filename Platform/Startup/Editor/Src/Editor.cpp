/*
 * Builds the running editor from its parts: the UI library, the application object, an optional
 * demo or empty project and the main window, all held in one struct whose declaration order is the
 * order of construction. Constructing the editor also sets up the messages, the shortcuts, the
 * menu and the project; the window is opened later, by Open, which brings up the project's quick
 * workspace only if that worked. While the editor lives, the application asks the window which
 * workspace is open, so the destructor cuts that tie before the members go.
 */
#include "StartupEditor/Editor.h"

#include <optional>

#include "Captionsmith/Captions.h"
#include "Kasp/DirectoryRegistry.h"
#include "StartupEditor/DemoProject.h"
#include "StartupEditor/EditorApplication.h"
#include "StartupEditor/EmptyProject.h"
#include "StartupEditor/MainWindow.h"
#include "StartupEditor/MainWindowSize.h"
#include "StartupEditor/PlatformMessages.h"
#include "StartupEditor/TitleEditing.h"
#include "StartupEditor/ToolModes.h"
#include "Tuvex/Command.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Widgetry/Initializer.h"
#include "qelcore/utility/UTF.h"

namespace Startup {

namespace {

// The main window's menu bar: the standard commands the shortcut sets name.
Tuvex::MenuRef MakeMainMenu() {
    using qelui::utility::OS_Menu;
    auto file = OS_Menu::Create();
    // The ampersand marks an item's access key, which has to differ within one menu: Save takes S,
    // so Save As takes A, and in the Edit menu Copy takes C, so Cut takes t.
    file->AppendItem(Tuvex::kCmdNew, u"&New Project");
    file->AppendItem(Tuvex::kCmdOpen, u"&Open Project");
    file->AppendItem(Tuvex::kCmdSave, u"&Save");
    file->AppendItem(Tuvex::kCmdSaveAs, u"Save &As");
    file->AppendSeparator();
    file->AppendItem(Tuvex::kCmdQuit, u"E&xit");
    auto edit = OS_Menu::Create();
    edit->AppendItem(Tuvex::kCmdUndo, u"&Undo");
    edit->AppendItem(Tuvex::kCmdRedo, u"&Redo");
    edit->AppendSeparator();
    edit->AppendItem(Tuvex::kCmdCut, u"Cu&t");
    edit->AppendItem(Tuvex::kCmdCopy, u"&Copy");
    edit->AppendItem(Tuvex::kCmdPaste, u"&Paste");
    edit->AppendItem(Tuvex::kCmdClear, u"&Delete");
    edit->AppendItem(Tuvex::kCmdSelectAll, u"Select &All");
    auto menu = Tuvex::MenuRef(OS_Menu::Create());
    menu->AppendSubMenu(u"&File", file);
    menu->AppendSubMenu(u"&Edit", edit);
    return menu;
}

}  // namespace

// Members in the order they are needed; they go in reverse, so the window
// closes before the project, the application and the UI library go.
struct Editor::Impl {
    explicit Impl(const Options& options)
        : options(options), application(qelcore::utility::UTF8to16(options.applicationName), 0) {}

    Options options;
    SetAsideFiles setAsideFiles;
    Widgetry::Initializer initializer;
    EditorApplication application;
    // At most one of these two is filled. Each makes itself the current project and sequence when
    // built and clears both when destroyed, so a second one would displace the first.
    std::optional<DemoProject> demo;
    std::optional<EmptyProject> empty;
    SeparateApplications separateApplications;
    ToolModes toolModes;
    TitleEditing titleEditing;
    // The storyboard's add-text place asks for captions on the title station.
    Captionsmith::CaptionRequests captionRequests;
    MainWindow mainWindow;
};

Editor::Editor(const Options& options) : mImpl(std::make_unique<Impl>(options)) {
    InstallPlatformMessages();
    // The menu goes to the shortcut manager only; without one the editor runs on with neither menu
    // nor shortcuts set up here.
    if (Tuvex::ShortcutManager* shortcuts = Tuvex::ShortcutManager::Instance()) {
        shortcuts->Initialize(Kasp::DirectoryRegistry::FindDirectory("presets"));
        shortcuts->SetMainMenu(MakeMainMenu(), false);
        shortcuts->LoadPreferredShortcuts();
    }
    // The demo wins when both options are set. The project is made here so that it is already the
    // active one when Open runs.
    if (options.demo) mImpl->demo.emplace(options.demoFootageFolder);
    else if (options.emptyProject) mImpl->empty.emplace();
    // The platform's application knows which workspace is open.
    mImpl->application.SetQuickModeSource([window = &mImpl->mainWindow] { return window->IsQuickWorkspaceOpen(); });
}

// The source set in the constructor holds a plain pointer to the main window. That is the last
// member and so the first destroyed, while the application lives on and could still ask it.
Editor::~Editor() {
    // The window goes before the application: it stops answering first.
    mImpl->application.SetQuickModeSource({});
}

Tuvex::Extent Editor::MainWindowSize() { return MainWindowSizeAt(Tuvex::GetViewScaleFactor()); }

// On false the project stays loaded but its workspace is not brought up; why is passed on to the
// window's Open and not touched here.
bool Editor::Open(std::string& why) {
    const Tuvex::Rect bounds = MainWindow::PlaceOnScreen(MainWindowSize(), Tuvex::Desktop::Get().GetScreenSize());
    if (!mImpl->mainWindow.Open(mImpl->options.applicationName, bounds, why)) return false;
    if (mImpl->demo) mImpl->demo->ShowInQuickWorkspace();
    if (mImpl->empty) mImpl->empty->ShowInQuickWorkspace();
    return true;
}

EditorApplication& Editor::GetApplication() { return mImpl->application; }

MainWindow& Editor::GetMainWindow() { return mImpl->mainWindow; }

}  // namespace Startup
