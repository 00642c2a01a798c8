/*
 * Offers a list of media sources as buttons and, in the same space, a file chooser; ShowSources
 * and ShowChooser swap the two. Source buttons send commands that ObeyCommand hands to PickSource,
 * while chosen files and dropped files meet in ImportPaths, which gives them to the status strip
 * at the bottom. When that import finishes, the callback set in FinishCreateSelf places the media,
 * unless the current guided step does its own placing, and tells the guided marks. The buttons and
 * the source table share one index, so both must keep the same order and length.
 */
#include "ProjectBay/AddMediaView.h"

#include <cstdlib>
#include <string>

#include "BaySupport/ToolSteps.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "ProjectBay/ProjectControls.h"
#include "Tesk/Import.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/messaging/Messaging.h"

namespace ProjectBay {

namespace {
// The cast drops the fraction: at a scale of 1.25, 28 becomes 35 and 6 becomes 7.
int AddMediaScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kSourceHeight = AddMediaScaled(28);
const int kSourceGap = AddMediaScaled(6);
const int kHeadingHeight = AddMediaScaled(24);

std::filesystem::path StartFolder() {
    // The user's videos when there are any, else home, else where we are.
    if (const char* home = std::getenv("HOME"); home && *home) {
        // With an error code passed in, a missing or unreadable Videos folder answers false
        // instead of throwing, and home is used.
        std::error_code ec;
        const std::filesystem::path videos = std::filesystem::path(home) / "Videos";
        if (std::filesystem::is_directory(videos, ec)) return videos;
        return home;
    }
    return ".";
}
}  // namespace

// Built on the first call and shared afterwards. The last field says whether picking the source
// opens something; a source with false still gets a button, and PickSource answers it with a
// message. The catalogue's own flag is not consulted, as PickSource handles that command before
// looking at it.
const std::vector<MediaSource>& GetMediaSources() {
    static const std::vector<MediaSource> sources = {
        {WSP::kAddMediaSourceSortavel, u"Media Catalogue", true},
        {WSP::kAddMediaSourceFiles, u"Files and Folders", true},
        {WSP::kAddMediaSourcePhotos, u"Photos and Videos from Cameras or Phones", false},
        {WSP::kAddMediaSourcePocketcam, u"Tapeless Camera", false},
        {WSP::kAddMediaSourceWebcam, u"Webcam", false},
        {WSP::kAddMediaSourceDiscCamera, u"DVD Camera or Computer Drive", false},
        {WSP::kAddMediaSourcePhotosFromDevice, u"Photos from Devices", false},
    };
    return sources;
}

qelcore::geom::ExtentT<int> AddMediaView::GetPreferredFloatingSize() {
    return {AddMediaScaled(420), AddMediaScaled(480)};
}

AddMediaView::AddMediaView() : mGuidedMarks(AddMediaGuidedMarks()) {
    SetName("AddMedia");
    WantsDragAndDropEvents(true);
    // One button object per table row, made before any window exists; FinishCreateSelf later gives
    // button i the label and command of row i.
    for (std::size_t i = 0; i < GetMediaSources().size(); ++i) mSourceButtons.push_back(std::make_unique<Tuvex::TextButton>());
}

AddMediaView::~AddMediaView() {
    // Destroyed here, while this class's DestroySelf override can still be reached; in a base
    // destructor the call would no longer arrive at it.
    if (IsCreated()) Destroy();
}

// Looks the command up in the table and returns the button at the same index, or null for a
// command that is no source. The view keeps ownership.
Tuvex::TextButton* AddMediaView::FindSourceButton(Tuvex::CommandID command) {
    const auto& sources = GetMediaSources();
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (sources[i].command == command) return mSourceButtons[i].get();
    return nullptr;
}

// Children are created with empty rectangles and get their real places from the SetSizeSelf call
// at the end, so a new child needs a line there and in DestroySelf too.
void AddMediaView::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    const Tuvex::Rect empty;
    mHeading.Create(this, empty, false);
    mHeading.SetTextColorID(Tuvex::kColor_TextDefault);
    mHeading.SetFontID(Tuvex::FontManager::GetFontID(3, 1));
    mHeading.SetString(u"Add media from");
    mHeading.Show();
    const auto& sources = GetMediaSources();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        mSourceButtons[i]->Create(this, empty, sources[i].label, sources[i].command);
        // The two sources that guided edits point at get fixed names; the others are numbered by
        // their row, so the third row becomes "AddMediaSource2". Reordering the table changes
        // those numbers.
        mSourceButtons[i]->SetName(sources[i].command == WSP::kAddMediaSourceFiles      ? std::string(kControl_FilesAndFolders)
                                   : sources[i].command == WSP::kAddMediaSourceSortavel ? std::string(kControl_MediaCatalogue)
                                                                                        : "AddMediaSource" + std::to_string(i));
    }
    mMessage.Create(this, empty, false);
    mMessage.SetName("AddMediaMessage");
    mMessage.SetTextColorID(Tuvex::kColor_TextDefault);
    mMessage.SetFontID(Tuvex::FontManager::GetFontID(2, 0));
    mMessage.SetTextWrap(true);
    mChooser.Create(this, empty);
    mChooser.SetName("FileChooser");
    // Confirming in the chooser starts an import, which brings the sources back once it is
    // accepted; cancelling brings them back at once.
    mChooser.SetListener({[this](std::vector<qelcore::utility::PlatformString> paths) { ImportPaths(paths); },
                          [this] { ShowSources(); }});
    mStatus.Create(this, empty);
    mStatus.SetName("ImportStatus");
    mStatus.SetOnFinished([this](const MediaImporter& importer) {
        const auto manager = GE::CoachMarksManager::Instance();
        // Without an active guided edit the step counts as 0.
        const auto step = manager && manager->IsActive() ? manager->GetWorkflowStepID() : 0u;
        if (!ImportLeftToPlace(step)) PlaceImported(importer.GetImported());
        // Media that came in is what a guided step waiting at the sources asks for.
        if (!importer.GetImported().empty()) mGuidedMarks.Use(kControl_FilesAndFolders);
    });
    mStatus.Show();
    ShowSources();
    SetSizeSelf(size.width, size.height);
}

void AddMediaView::SetSizeSelf(int width, int height) {
    // A size can be set before the children exist; FinishCreateSelf then repeats the layout.
    if (!mHeading.IsCreated()) return;
    const int g = kSourceGap;
    const int statusHeight = ImportStatus::GetPreferredHeight();
    mStatus.SetBounds(Tuvex::Rect(0, std::max(0, height - statusHeight), width, statusHeight));
    const int body = std::max(0, height - statusHeight);
    // The chooser covers the same area as the heading, buttons and message, which works because
    // ShowSources and ShowChooser keep one of the two groups hidden.
    mChooser.SetBounds(Tuvex::Rect(0, 0, width, body));
    mHeading.SetBounds(Tuvex::Rect(g, g, std::max(0, width - 2 * g), kHeadingHeight));
    // At scale 1 the first button starts at 2 * 6 + 24 = 36 and each next one 34 lower, so seven
    // buttons leave the message starting at 274. In a short panel the message height stops at 0.
    int y = 2 * g + kHeadingHeight;
    for (auto& button : mSourceButtons) {
        button->SetBounds(Tuvex::Rect(g, y, std::max(0, width - 2 * g), kSourceHeight));
        y += kSourceHeight + g;
    }
    mMessage.SetBounds(Tuvex::Rect(g, y, std::max(0, width - 2 * g), std::max(0, body - y - g)));
}

void AddMediaView::PaintSelf(Tuvex::DC& dc) {
    dc.FillRect(ClientRect(), Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
}

// Each child is checked first, so this also works for a view whose children were not all created.
void AddMediaView::DestroySelf() {
    if (mHeading.IsCreated()) mHeading.Destroy();
    for (auto& button : mSourceButtons)
        if (button->IsCreated()) button->Destroy();
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{&mMessage, &mChooser, &mStatus})
        if (child->IsCreated()) child->Destroy();
}

void AddMediaView::OnClose() {
    // What came in before the close answers a step waiting for media, which
    // then goes on rather than back.
    mStatus.Cancel();
    BaySupport::LeaveToolSteps(AddMediaToolSteps(), BaySupport::ToolClosed::kCancelled);
}

void AddMediaView::ShowSources() {
    mChooser.Show(false);
    mHeading.Show();
    for (auto& button : mSourceButtons) button->Show();
    mMessage.Show();
}

void AddMediaView::ShowChooser() {
    mHeading.Show(false);
    for (auto& button : mSourceButtons) button->Show(false);
    mMessage.Show(false);
    // The start folder is chosen only while the chooser has none; later openings show the folder
    // the user left it in.
    if (mChooser.GetFolder().empty()) mChooser.ShowFolder(StartFolder());
    mChooser.Show();
}

// False means the command is not a source, which lets ObeyCommand pass it on. A source that is not
// available still answers true, since explaining that to the user handles the command.
bool AddMediaView::PickSource(Tuvex::CommandID command) {
    const auto& sources = GetMediaSources();
    const auto found = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.command == command; });
    if (found == sources.end()) return false;
    if (command == WSP::kAddMediaSourceSortavel) {
        // The media catalogue is the embedded catalogue's panel: the manager
        // opens it in Add Media's place and tells a guided edit waiting for a
        // source that the catalogue is where its media comes from.
        mMessage.SetString({});
        if (Tuvex::Commander* manager = GetSuperCommander())
            manager->PostCommand(Tuvex::Command(WSP::kCmdEmbeddedSortavel), true);
        return true;
    }
    // A guided edit waiting for a source hears which one was picked.
    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(),
                                              GE::GEUpdateInfoPanelMessage(static_cast<std::uint32_t>(command)));
    if (found->available) {
        mMessage.SetString({});
        ShowChooser();
    } else {
        mMessage.SetString(Tuvex::PlatformString(found->label) +
                           u" is not available in this version: use Files and Folders, or drop files here.");
    }
    return true;
}

bool AddMediaView::ImportPaths(const std::vector<qelcore::utility::PlatformString>& paths) {
    // A refused import leaves the view as it is, so a user in the chooser keeps the folder and
    // selection.
    if (!mStatus.Import(paths)) return false;
    ShowSources();
    return true;
}

bool AddMediaView::ObeyCommand(const Tuvex::Command& command) {
    if (PickSource(command.GetID())) return true;
    return Tuvex::WindowImpl::ObeyCommand(command);
}

bool AddMediaView::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                     Tuvex::PlatformString& menuText) {
    for (const auto& source : GetMediaSources())
        if (source.command == commandID) {
            // Sources that are not available stay enabled as well: a click on one is how the user
            // gets the explanation from PickSource.
            enabled = true;
            checked = false;
            return true;
        }
    return Tuvex::WindowImpl::FindCommandStatus(commandID, enabled, checked, mark, menuText);
}

std::int32_t AddMediaView::DragEnterSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers, const Tuvex::Point&) {
    // A drop is offered only for files, and not while an import is still running.
    return data.IsDataAvailable(Tuvex::kDataTypeName_Files) && !mStatus.IsBusy() ? Tuvex::kDropEffectCopy
                                                                                  : Tuvex::kDropEffectNone;
}

std::int32_t AddMediaView::DragOverSelf(const Tuvex::DataObject& data, Tuvex::KeyModifiers mods,
                                        const Tuvex::Point& point) {
    // Asked again on each move, so the answer follows an import that ends during the drag.
    return DragEnterSelf(data, mods, point);
}

bool AddMediaView::DropSelf(const Tuvex::DataObject& data, std::int32_t, const Tuvex::Point&) {
    return ImportPaths(data.GetFiles());
}

}  // namespace ProjectBay
