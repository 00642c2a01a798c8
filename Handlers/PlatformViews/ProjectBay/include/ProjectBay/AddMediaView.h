#pragma once
// Add Media: the places media can come from, in the order of the title
// bar's Add Media menu. Picking one tells a running guided edit which (on
// "ge.manager"); "Files and Folders" opens the file chooser, whose files
// come into the project and onto the end of the open movie. The other
// sources need devices and services this build does not reach: they say
// so. Files dropped from the desktop on the panel are imported the same way.
// Closed by the desktop (its window's close box, Alt+F4), an import under
// way stops as its Cancel stops it, and a guided edit waiting there for
// media goes back to the title bar's Add Media, which opens it again.
#include <vector>

#include "CoachMarks/GuidedMarks.h"
#include "ProjectBay/FileChooser.h"
#include "ProjectBay/ImportStatus.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"

namespace ProjectBay {

struct MediaSource {
    Tuvex::CommandID command;
    const char16_t* label;
    bool available;
};
// The sources in menu order.
const std::vector<MediaSource>& GetMediaSources();

class AddMediaView : public Tuvex::WindowImpl {
public:
    AddMediaView();
    ~AddMediaView() override;
    AddMediaView(const AddMediaView&) = delete;
    AddMediaView& operator=(const AddMediaView&) = delete;

    bool IsChoosingFiles() const { return mChooser.IsCreated() && mChooser.IsVisible(); }
    FileChooser& GetChooser() { return mChooser; }
    ImportStatus& GetImportStatus() { return mStatus; }
    const Tuvex::PlatformString& GetMessage() const { return mMessage.GetString(); }
    Tuvex::TextButton* FindSourceButton(Tuvex::CommandID command);
    // The guided steps that point at the panel (ProjectBay/ProjectControls.h).
    GE::GuidedMarks& GetGuidedMarks() { return mGuidedMarks; }

    // Picks a source as its button does.
    bool PickSource(Tuvex::CommandID command);
    // Imports the paths (files or folders) into the project and the movie.
    bool ImportPaths(const std::vector<qelcore::utility::PlatformString>& paths);

    // Its size as a floating panel, at the view scale.
    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    bool ObeyCommand(const Tuvex::Command& command) override;
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           Tuvex::PlatformString& menuText) override;

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void SetSizeSelf(int width, int height) override;
    void PaintSelf(Tuvex::DC& dc) override;
    void DestroySelf() override;
    void OnClose() override;
    std::int32_t DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    std::int32_t DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods, const Tuvex::Point& point) override;
    bool DropSelf(const Tuvex::DataObject& data, std::int32_t effect, const Tuvex::Point& point) override;

private:
    void ShowSources();
    void ShowChooser();

    Tuvex::Static mHeading;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mSourceButtons;
    Tuvex::Static mMessage;
    FileChooser mChooser;
    ImportStatus mStatus;
    GE::GuidedMarks mGuidedMarks;
};

}  // namespace ProjectBay
