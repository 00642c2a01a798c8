#pragma once
// The file chooser of Add Media's "Files and Folders": a path field with Go
// and Up, the folders of the folder shown, its files of the kinds import
// takes (several may be selected), and Import and Cancel. Typing a folder's
// path and Go (or Enter in the field) shows it; a file's path shows its
// folder with the file selected. A folder that cannot be read (gone, no permission) leaves the
// lists empty and says why.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "ProjectBay/NameField.h"
#include "ProjectBay/NameList.h"
#include "ProjectBay/ProjectCommandIDs.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/SubView.h"
#include "Tuvex/TextButton.h"

namespace ProjectBay {

// Entries listed from one folder at most; a larger folder lists its first
// ones in name order and says so.
inline constexpr std::size_t kMaxListedEntries = 50000;  // not-an-id: a bound on the listing

class FileChooser : public Tuvex::SubView {
public:
    struct Listener {
        std::function<void(std::vector<qelcore::utility::PlatformString>)> import;
        std::function<void()> cancel;
    };
    void SetListener(Listener listener) { mListener = std::move(listener); }

    // Shows the folder; false (empty lists and the reason) when it cannot be read.
    bool ShowFolder(const std::filesystem::path& folder);
    // What Go does with the path field's text (or this path).
    bool GoToPath(const qelcore::utility::PlatformString& path);
    bool GoUp();
    const std::filesystem::path& GetFolder() const { return mFolder; }

    NameList& GetFolderList() { return mFolders; }
    NameList& GetFileList() { return mFiles; }
    Tuvex::EditControl& GetPathField() { return mPathField; }
    const Tuvex::PlatformString& GetMessage() const { return mMessage.GetString(); }
    const Tuvex::Static& GetMessageLabel() const { return mMessage; }

    // The selected files' full paths, in list order.
    std::vector<qelcore::utility::PlatformString> GetSelectedPaths() const;
    // Selects the files of these names (others are left unselected); false
    // when one is not listed.
    bool SelectFiles(const std::vector<qelcore::utility::PlatformString>& names);
    // Hands the selection to the listener's import; false when nothing is selected.
    bool ImportSelection();

    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void DestroySelf() override;

private:
    void Layout();
    void SetMessage(const Tuvex::PlatformString& text, bool problem);
    void UpdateImportButton();

    Listener mListener;
    std::filesystem::path mFolder;
    NameField mPathField;
    Tuvex::TextButton mGoButton;
    Tuvex::TextButton mUpButton;
    Tuvex::Static mFoldersLabel;
    Tuvex::Static mFilesLabel;
    NameList mFolders;
    NameList mFiles;
    Tuvex::Static mMessage;
    Tuvex::TextButton mImportButton;
    Tuvex::TextButton mCancelButton;
};

}  // namespace ProjectBay
