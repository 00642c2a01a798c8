/*
 * Lets the user browse folders and pick media files, then hands the full paths to its listener; it
 * imports nothing itself. A typed path, the Up button and an opened folder row all lead to
 * ShowFolder, which reads the folder and refills the path field, both lists and the message
 * together. Rows are turned into paths by joining their names to mFolder, so the lists and mFolder
 * must change together. SetMessage lays the view out again, because the message's height decides
 * how much room the lists get.
 */
#include "ProjectBay/FileChooser.h"

#include <algorithm>
#include <cmath>

#include "Tesk/Import.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

namespace ProjectBay {

namespace {
int ChooserScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kChooserRow = ChooserScaled(22);
const int kChooserGap = ChooserScaled(6);
const int kChooserButton = ChooserScaled(64);
const int kChooserLabel = ChooserScaled(18);
Tuvex::GDIObjectID MessageFont() { return Tuvex::FontManager::GetFontID(2, 0); }

Tuvex::PlatformString Wide(const std::filesystem::path& path) { return qelcore::utility::UTF8to16(path.string()); }

// Worded to finish the sentence "The folder ... cannot be opened: ", hence no capital and no full
// stop; ShowFolder adds the stop. Other errors use the system's own text.
std::string Why(const std::error_code& ec) {
    if (ec == std::errc::no_such_file_or_directory) return "it is not there";
    if (ec == std::errc::permission_denied) return "you do not have permission to open it";
    if (ec == std::errc::not_a_directory) return "it is not a folder";
    return ec.message();
}
}  // namespace

void FileChooser::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    mPathField.Create(this, empty, 0, 0, 0, false, 0);
    mPathField.SetName("ChooserPath");
    // Enter in the field does the same as the Go button.
    mPathField.SetOnEnter([this](const Tuvex::PlatformString& path) { GoToPath(path); });
    mPathField.Show();
    mGoButton.Create(this, empty, u"Go", kCommand_ChooserGo);
    mGoButton.Show();
    mUpButton.Create(this, empty, u"Up", kCommand_ChooserUp);
    mUpButton.Show();
    for (auto* label : {&mFoldersLabel, &mFilesLabel}) {
        label->Create(this, empty, false);
        label->SetTextColorID(Tuvex::kColor_TextDefault);
        label->SetFontID(Tuvex::FontManager::GetFontID(2, 1));
        label->Show();
    }
    mFoldersLabel.SetString(u"Folders");
    mFilesLabel.SetString(u"Video, pictures and sound");
    mFolders.Create(this, empty);
    mFolders.SetName("ChooserFolders");
    mFolders.SetOnOpen([this](std::size_t row) {
        const auto& names = mFolders.GetNames();
        // The new path is built in full before ShowFolder replaces the list that the name comes
        // from.
        if (row < names.size()) ShowFolder(mFolder / qelcore::utility::UTF16to8(names[row]));
    });
    mFolders.Show();
    mFiles.Create(this, empty);
    mFiles.SetName("ChooserFiles");
    mFiles.SetMultipleSelection(true);
    // Opening one file row imports the whole selection, not just that row.
    mFiles.SetOnOpen([this](std::size_t) { ImportSelection(); });
    mFiles.SetOnSelectionChanged([this] { UpdateImportButton(); });
    mFiles.Show();
    mMessage.Create(this, empty, false);
    mMessage.SetName("ChooserMessage");
    mMessage.SetFontID(MessageFont());
    // A reason is read whole: the line wraps and grows (Layout).
    mMessage.SetTextWrap(true);
    mMessage.Show();
    // Named as the guided steps name it: they tell the user to click Open.
    mImportButton.Create(this, empty, u"Open", kCommand_ChooserImport);
    mImportButton.SetName("ChooserImport");
    mImportButton.Show();
    mCancelButton.Create(this, empty, u"Cancel", kCommand_ChooserCancel);
    mCancelButton.Show();
    Layout();
    // Nothing is selected yet, so Open starts disabled.
    UpdateImportButton();
}

void FileChooser::SetBoundsSelf(const Tuvex::Rect&) { Layout(); }

void FileChooser::Layout() {
    // Bounds can be set before the children exist; FinishCreateSelf calls Layout once they do.
    if (!mPathField.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    const int g = kChooserGap;
    // The field takes what two buttons and four gaps leave. At scale 1 and a width of 400 that is
    // 400 - 128 - 24 = 248, which puts Go at 260 and Up at 330, ending one gap before the edge.
    const int fieldWidth = std::max(0, client.width - 2 * kChooserButton - 4 * g);
    mPathField.SetBounds(Tuvex::Rect(g, g, fieldWidth, kChooserRow));
    mGoButton.SetBounds(Tuvex::Rect(2 * g + fieldWidth, g, kChooserButton, kChooserRow));
    mUpButton.SetBounds(Tuvex::Rect(3 * g + fieldWidth + kChooserButton, g, kChooserButton, kChooserRow));
    const int listTop = 2 * g + kChooserRow + kChooserLabel;
    const int bottomRow = client.height - g - kChooserRow;
    const int messageWidth = std::max(0, client.width - 2 * g);
    // The message takes the lines its text needs; the lists give them up.
    const Tuvex::DC measure(1, 1);
    // At least one row high, and rounded up so that a fraction of a line is not cut off. The
    // measuring width is kept at 1 or more for a view that has no width yet.
    const int messageHeight = std::max(
        kChooserRow, static_cast<int>(std::ceil(measure.MeasureMultilineStringHeight(
                         Tuvex::Font::GetFont(MessageFont()), std::max(messageWidth, 1), mMessage.GetString()))));
    // At scale 1, a height of 300 gives listTop 52 and bottomRow 272; a one-row message of 22
    // leaves 272 - 6 - 22 - 6 - 52 = 186 for the lists. A long message in a low view can take this
    // down to 0.
    const int listHeight = std::max(0, bottomRow - g - messageHeight - g - listTop);
    const int folderWidth = std::max(0, (client.width - 3 * g) * 2 / 5);
    // Takes the rest rather than three fifths, so rounding loses no pixel: at a width of 400 the
    // folders get 152 and the files 230.
    const int fileWidth = std::max(0, client.width - 3 * g - folderWidth);
    mFoldersLabel.SetBounds(Tuvex::Rect(g, listTop - kChooserLabel, folderWidth, kChooserLabel));
    mFilesLabel.SetBounds(Tuvex::Rect(2 * g + folderWidth, listTop - kChooserLabel, fileWidth, kChooserLabel));
    mFolders.SetBounds(Tuvex::Rect(g, listTop, folderWidth, listHeight));
    mFiles.SetBounds(Tuvex::Rect(2 * g + folderWidth, listTop, fileWidth, listHeight));
    mMessage.SetBounds(Tuvex::Rect(g, listTop + listHeight + g, messageWidth, messageHeight));
    mCancelButton.SetBounds(Tuvex::Rect(client.width - g - kChooserButton, bottomRow, kChooserButton, kChooserRow));
    mImportButton.SetBounds(
        Tuvex::Rect(client.width - 2 * (g + kChooserButton), bottomRow, kChooserButton, kChooserRow));
}

void FileChooser::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
}

void FileChooser::DestroySelf() {
    // The check lets this run when creation did not get as far as all the children.
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{
             &mPathField, &mGoButton, &mUpButton, &mFoldersLabel, &mFilesLabel, &mFolders, &mFiles, &mMessage,
             &mImportButton, &mCancelButton})
        if (child->IsCreated()) child->Destroy();
}

void FileChooser::SetMessage(const Tuvex::PlatformString& text, bool problem) {
    if (problem)
        mMessage.SetTextColor(Tuvex::Color(200, 40, 40));
    else
        mMessage.SetTextColorID(Tuvex::kColor_TextDefault);
    mMessage.SetString(text);
    // The new text may need more or fewer lines than the old one.
    Layout();
}

void FileChooser::UpdateImportButton() {
    // The file list's selection callback is set before the button is created, so a call may come
    // too early for it.
    if (mImportButton.IsCreated()) mImportButton.Enable(!mFiles.GetSelection().empty());
}

// Reads the folder and shows it; false, with the reason in the message, when it cannot be read.
// The folder becomes the current one either way, so the path field shows what was tried and Up
// starts from there.
bool FileChooser::ShowFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // Tidies the text of the path without following links: "/home/a/../b" becomes "/home/b".
    const std::filesystem::path shown = std::filesystem::absolute(folder, ec).lexically_normal();
    std::vector<Tuvex::PlatformString> folders, files;
    bool cut = false;
    std::filesystem::directory_iterator it(ec ? folder : shown, ec), end;
    // An error while stepping ends the loop and is handled below like a folder that did not open,
    // so a half-read listing is not shown.
    for (; !ec && it != end; it.increment(ec)) {
        // The limit counts the entries kept, in the order the system delivers them; hidden and
        // unsuitable ones use none of it.
        if (folders.size() + files.size() >= kMaxListedEntries) {
            cut = true;
            break;
        }
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // hidden
        // A separate error code, so that one unreadable entry is skipped without making the whole
        // folder fail.
        std::error_code statusError;
        const auto status = it->status(statusError);  // a link shows what it leads to
        if (statusError) continue;
        const Tuvex::PlatformString wide = qelcore::utility::UTF8to16(name);
        if (std::filesystem::is_directory(status))
            folders.push_back(wide);
        else if (std::filesystem::is_regular_file(status) && Tesk::IsImportableFileName(wide))
            files.push_back(wide);
    }
    mFolder = shown;
    mPathField.SetText(Wide(shown));
    if (ec) {
        // The old rows must go: mFolder has already changed, and they would be joined to the wrong
        // folder.
        mFolders.SetNames({});
        mFiles.SetNames({});
        SetMessage(u"The folder " + Wide(shown) + u" cannot be opened: " + qelcore::utility::UTF8to16(Why(ec)) + u".",
                   true);
        return false;
    }
    // SelectFiles searches the file names by halving, so they must be in sorted order before they
    // reach the list.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    mFolders.SetNames(std::move(folders));
    mFiles.SetNames(std::move(files));
    if (cut)
        SetMessage(u"This folder holds too many items: only the first " +
                       qelcore::utility::UTF8to16(std::to_string(kMaxListedEntries)) + u" are listed.",
                   true);
    else if (mFiles.GetNames().empty())
        SetMessage(u"No video, pictures or sound in this folder.", false);
    else
        SetMessage({}, false);
    return true;
}

// A path to a file opens its folder and selects it there; anything else, including a path that
// does not exist, goes to ShowFolder, which reports the problem. For a file, true means it is
// selected.
bool FileChooser::GoToPath(const qelcore::utility::PlatformString& text) {
    const std::filesystem::path path(qelcore::utility::UTF16to8(text));
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::is_regular_file(status)) {
        // A bare name such as "a.mp4" has an empty parent, which stands for the current directory.
        if (!ShowFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path())) return false;
        const auto name = qelcore::utility::UTF8to16(path.filename().string());
        if (SelectFiles({name})) return true;
        SetMessage(u"The file " + name + u" is not a kind of video, picture or sound this editor imports.", true);
        return false;
    }
    return ShowFolder(path);
}

// The parent of the root is the root itself, so going up from there just lists it again.
bool FileChooser::GoUp() { return ShowFolder(mFolder.has_parent_path() ? mFolder.parent_path() : mFolder); }

std::vector<qelcore::utility::PlatformString> FileChooser::GetSelectedPaths() const {
    std::vector<qelcore::utility::PlatformString> paths;
    const auto& names = mFiles.GetNames();
    for (const std::size_t row : mFiles.GetSelection())
        paths.push_back(Wide(mFolder / qelcore::utility::UTF16to8(names[row])));
    return paths;
}

// Replaces the selection. A name that is not listed is passed over while the others are still
// selected, and the result is then false; an empty list of names clears the selection and answers
// true.
bool FileChooser::SelectFiles(const std::vector<qelcore::utility::PlatformString>& names) {
    mFiles.ClearSelection();
    const auto& listed = mFiles.GetNames();
    bool all = true;
    for (const auto& name : names) {
        // The list is sorted: a binary search keeps large folders quick.
        const auto it = std::lower_bound(listed.begin(), listed.end(), name);
        if (it == listed.end() || *it != name) {
            all = false;
            continue;
        }
        const auto row = std::size_t(it - listed.begin());
        mFiles.Select(row, true);
        mFiles.ScrollToRow(row);
    }
    return all;
}

// True means the paths were handed over, not that the import worked: the listener reports nothing
// back.
bool FileChooser::ImportSelection() {
    auto paths = GetSelectedPaths();
    if (paths.empty()) {
        SetMessage(u"Select the files to import first.", true);
        return false;
    }
    if (mListener.import) mListener.import(std::move(paths));
    return true;
}

bool FileChooser::ObeyCommand(const Tuvex::Command& command) {
    switch (command.GetID()) {
    case kCommand_ChooserGo:
        GoToPath(mPathField.GetText());
        return true;
    case kCommand_ChooserUp:
        GoUp();
        return true;
    case kCommand_ChooserImport:
        ImportSelection();
        return true;
    case kCommand_ChooserCancel:
        if (mListener.cancel) mListener.cancel();
        return true;
    default:
        // Commands that are not the chooser's own take the normal route of the base class.
        return Tuvex::SubView::ObeyCommand(command);
    }
}

}  // namespace ProjectBay
