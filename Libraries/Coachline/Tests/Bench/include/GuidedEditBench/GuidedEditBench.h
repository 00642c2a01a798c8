#pragma once
// Real guided edits driven through the real editor, headless: the editor
// bench (main window, workspace manager with title bar, quick and expert
// workspaces, storyboard, overlay) with the guided-edit library's own edits
// and panels registered instead of the overlay's fakes, scripted outside
// views for the panels no library here provides, a project made from one
// line of text, and a scripted user. Each action settles the editor (queued
// messages, timers, repaints) before the state is read. RunTable runs rows
// of action and expected state and checks on every row that the guided edit
// made no edit of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BE/ITrackItem.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/IGEWorkflow.h"
#include "Coachline/ChildContext.h"
#include "EditorBench/EditorBench.h"
#include "GuidedEditBench/ScriptedView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/PlatformString.h"
#include "qelmediatypes/PixelTypes.h"

namespace BE {
class ProjectTextBuilder;
namespace Testing {
using ProjectBuilder = ::BE::ProjectTextBuilder;
}
}  // namespace BE

namespace GEW::Testing {

using qelcore::utility::PlatformString;

// What the user sees and what the editor holds after an action.
struct GuidedEditState {
    std::uint32_t step = 0;  // 0: no guided edit runs
    bool overlay = false;    // the information window is on the screen
    std::string heading;
    std::string description;
    std::string error;
    std::string picture;  // the name it was loaded by
    int stepNumber = 0;
    int rangeFirst = 0;
    int rangeLast = 0;
    bool next = false;
    bool back = false;
    // "Timeline: transition": the scripted control highlighted now.
    std::string highlight;
    bool arrowShown = false;
    int arrowDirection = -1;
    std::string describe;
    EditorBench::UndoHistory undo;
    std::vector<std::string> selection;
    std::vector<std::string> panels;  // view ids of the floating panels shown
    PlatformString workspace;
    // Since the bench was made: the usage actions recorded, the commands
    // posted (by id), the editing layer's call log and the scripted views'.
    std::vector<std::int32_t> usage;
    std::vector<std::int32_t> postedCommands;
    std::vector<std::string> calls;
    std::vector<std::string> viewLog;
};
std::string Print(const GuidedEditState& state);

// Media of one frame shape, as the Add Media child brings it in.
struct FramedClip {
    std::string name;
    std::int32_t width = 1920;
    std::int32_t height = 1080;
    qelmediatypes::PixelAspectRatio pixelAspect{1, 1};
    double seconds = 2;
    // Selected on the timeline once placed.
    bool selected = false;
    // A photo (a still) instead of a video clip.
    bool photo = false;
};

// Where PlaceFramedClips puts the clips: by default at the end of 'Video 1';
// with a time, at that time on the given track, only that track moving.
struct FramedPlace {
    std::int32_t track = 0;
    std::optional<double> seconds;
};

class GuidedEditBench {
public:
    struct Options {
        // The active sequence, in ProjectBuilder's text.
        std::string sequence = "V1: A[0,2) B[2,4)";
        bool expert = false;
        bool expertAudioMode = false;
        // Scripted views left unregistered, as if their library were missing.
        std::vector<PlatformString> missingViews;
        // No active sequence at all.
        bool noSequence = false;
        // The workspace manager without its title bar, the Expert workspace
        // without its action bar.
        bool titleBar = true;
        bool expertActionBar = true;
        // The platform's monitor and Share page, from their handler
        // libraries, in place of the scripted ones: a step that points there
        // lights the real control (State's highlight names it, "Monitor:
        // MonitorPicture"), and ClickControl and ControlCorner find the real
        // controls by name.
        bool platformViews = false;
    };

    GuidedEditBench() : GuidedEditBench(Options{}) {}
    explicit GuidedEditBench(const Options& options);
    ~GuidedEditBench();
    GuidedEditBench(const GuidedEditBench&) = delete;
    GuidedEditBench& operator=(const GuidedEditBench&) = delete;

    bool IsReady() const;
    EditorBench::Bench& Editor() { return mEditor; }
    // The values the running guided edit leaves for its child (its child
    // shares them), to set up as its media test would and to read back; kept
    // after the edit ends by whoever holds them. A failure, and fresh values,
    // while no guided edit runs.
    std::shared_ptr<ChildContext> Context() const;
    // Hands a context to a guided edit made outside a parent, before its
    // Start, as a parent's StartChildWorkflow does.
    static void HandContext(std::shared_ptr<ChildContext> context, GE::IGEWorkflow& child);
    // A scripted view by view id (null when left out).
    ScriptedView* View(const PlatformString& viewID) const;

    // The user.
    // The card, after its category's button when the list shows another.
    bool PickCard(std::int32_t commandID);
    void ClickNext();
    void ClickBack();
    // The information window's close box; confirm answers the question.
    void Close(bool confirm);
    void ClickTitleBarButton(std::int32_t commandID);
    // A scripted control: clicked on the screen when its view is shown, run
    // as the click otherwise (a pop-up that is not on the screen here).
    void ClickControl(const PlatformString& viewID, const std::string& control);
    // Presses a scripted control and lets go over another view's control
    // (a scripted or a platform one).
    void DragControl(const PlatformString& fromView, const std::string& control, const PlatformString& toView,
                     const std::string& target);
    // The running guided edit's last step, shown as the step before it shows
    // it when a view reports it done (a shortcut past the steps between, for
    // a test of every edit's last step). False when no edit of the library runs.
    bool ShowLastStep();
    // The outside views' reports.
    void Send(const qelcore::messaging::Message& message);
    void Post(const qelcore::messaging::Message& message);
    void Settle();

    // What the scripted views do through the editing layer.
    // A transition dropped on the edit at the time of the first video track.
    bool DropTransition(double seconds);
    // Files picked and imported through the Add Media panel, which reports
    // the import to a guided edit at its source step (unless told not to:
    // the embedded catalogue places its media without the bin).
    void ImportFiles(const std::vector<std::string>& names, bool report = true);
    // The imported clips dragged to the start of 'Video 1'.
    bool DragImportedToVideo1();
    // The clip edges of the first video track as the user drags them: the
    // first clip's start later, the last clip's end earlier ("Trim").
    bool TrimClipStart(double seconds);
    bool TrimClipEnd(double seconds);
    // Where the timeline's playhead stands (the scissors split there).
    void SetPlayhead(double seconds) { mPlayhead = seconds; }
    // The scissors on the playhead: splits the first video track ("Split
    // Clip"). The second split of a trim sets the section between the two
    // apart, selects it and reports it.
    bool SplitAtPlayhead();
    // Delete: removes the timeline's selection and closes the gap.
    bool DeleteSelection();
    // A title template dragged from Titles & Text to the start of 'Video 1'
    // ("Insert"); the storyboard reports it once it is there.
    bool DropTitleTemplate();
    // Every clip of the sequence removed, as one step.
    bool RemoveAllClips();
    // Panel Options > New Item > Adjustment Layer in Project Assets: a
    // five-second layer in the bin (no undo step); the project view reports it.
    bool MakeAdjustmentLayer();
    // The layer dragged from the bin onto 'Video 2' at time zero ("Insert");
    // the timeline reports it.
    bool DropLayerOnVideo2() { return DropAdjustmentLayer(1); }
    // The same onto the video track of that index.
    bool DropAdjustmentLayer(std::int32_t videoTrack);
    // The layer's trim handle on 'Video 2' dragged by seconds ("Trim").
    bool StretchLayer(double seconds);
    // A Temperature & Tint preset picked for the clip of 'Video 2'
    // ("Apply Effect"); the Adjust panel reports it.
    bool ApplyTemperaturePreset();
    // The narration panel's Record: a two-second recording inserted at the
    // playhead on the first audio track ("Insert"); the panel reports it.
    bool RecordNarration();
    // A score from the Audio panel dropped at the start of the first audio
    // track ("Insert"); the storyboard reports it placed.
    bool DropScore();
    // A clip from Project Assets dropped on the monitor: placed on 'Video 2'
    // at the playhead ("Insert"); the monitor then opens its menu, reporting
    // its overlay-options command to the guided edit.
    bool DropOverlayOnMonitor();
    // A graphic from the Graphics panel dropped on the monitor: placed on
    // 'Video 2' at the playhead ("Insert") and selected; the panel then asks
    // the guided edit to go on.
    bool DropGraphicOnMonitor();
    // A keyframe change in the Applied Effects panel on the graphic of
    // 'Video 2' under the sequence's playhead ("Apply Effect").
    bool ChangeGraphicMotion();
    // The clips dragged from the Add Media child's bin to the end of
    // 'Video 1' (or where the place says) in one step ("Insert"), those
    // marked selected becoming the selection; the child's drag step is told.
    bool PlaceFramedClips(const std::vector<FramedClip>& clips, const FramedPlace& place = {});
    // The selected clip's media dragged from Project Assets onto 'Video 2'
    // at the clip's start ("Insert"); the fill-frame step is told.
    bool CopySelectedToVideo2();
    // An effect by match name applied to the first selected video clip of
    // 'Video 1' ("Apply Effect").
    bool ApplyEffectToSelectedClip(const std::string& matchName);

    // The project the active sequence was built from (its clips by name).
    BE::Testing::ProjectBuilder& Project() { return *mProject; }
    // Clicks on the timeline's clips: the selection becomes the named clips
    // (of the project line, "A"; empty: nothing) in one change, which the
    // sequence announces. False for a name of no clip.
    bool SelectClips(const std::vector<std::string>& names);
    // The active sequence's player: where its playhead stands, and moving it.
    double PlayheadSeconds() const;
    void MovePlayhead(double seconds);
    // An effect by match name applied to the clip of the first video track
    // under the playhead, as one step ("Apply Effect"), as the clip options'
    // lists and thumbnails apply theirs.
    bool ApplyEffectAtPlayhead(const std::string& matchName);
    // The project panel's Panel Options > New Folder: a folder in the root
    // bin (no undo step), reported to a guided edit waiting for one.
    void MakeFolder(const std::string& name);
    // A double-click on the folder made last: the project panel announces it
    // opened on Dravo::kStation_BinActivation, as the editor's panel does;
    // imports then go into it.
    void OpenFolder();
    // Panel Options > Sort by > Creation Date, reported to a guided edit
    // waiting for it.
    void SortFolder();
    // The folder made last (empty before one is).
    qelcore::classref::InterfaceRef<> Folder() const { return mFolder; }
    // Music from the Audio panel dropped on 'Audio 1' at the start ("Insert"),
    // reported to a guided edit waiting for music. The panel is a pop-up of
    // the clip options, which is not on the screen here: the drop is run.
    bool DropMusic();
    // Default Text from Titles & Text dropped on 'Video 2' at the start; the
    // timeline reports the drop (1) to a guided edit waiting for a title.
    bool DropTitleOnVideo2();
    // Clip > Effects Mask > Apply on the clip of the first video track under
    // the playhead ("Apply Effects Mask"): the mask over it on 'Video 2',
    // grouped with it; the timeline reports it.
    bool ApplyEffectsMaskAtPlayhead();
    // The bounce-back edit's timeline work on the named clips: Delete Audio
    // on a clip's audio ("Remove"), its edges dragged by seconds ("Trim"),
    // the Time Stretch dialog's OK on the selection ("Time Stretch"), Copy of
    // the selection and Paste at the playhead ("Paste"). Each is reported
    // to the guided edit at the step that asks for it, as the timeline does.
    bool DeleteAudio(const std::string& audioClip);
    bool TrimClipEdges(const std::string& clip, double headSeconds, double tailSeconds);
    bool TimeStretchSelection(double speed, bool reversed);
    bool CopySelection();
    bool PasteAtPlayhead();
    // A generated clip of seconds placed on the video track at the time
    // ("Insert").
    bool PlaceGraphicClip(const std::string& name, double seconds, std::int32_t videoTrack, double at);
    // The Graphics panel's matte overlay dropped on 'Video 3' over the clip
    // of 'Video 2', and its "Video Background" clip dropped beside the photo
    // the add-media child left last on 'Video 1' (on 'Video 2', at the
    // photo's start); each reported (1) at the step that waits for it.
    bool DropMatteOverlay();
    bool DropVideoBackground();
    // An effect by match name on the last clip of the video track ("Apply Effect").
    bool ApplyEffectToLastClip(std::int32_t videoTrack, const std::u16string& matchName);
    // A click on the last clip of the video track: it becomes the selection.
    bool SelectLastClip(std::int32_t videoTrack);
    // The effects the user put on the video clips, one line per clip that
    // has any: "V2@4: Track Matte Key".
    std::string DescribeEffects() const;

    // The video-in-a-title work. Project Assets' Panel Options > New Item >
    // Black Video: a generated clip without a file in the bin (no undo step),
    // reported by the project view; dragged from the bin onto 'Video 2' at
    // the start ("Insert"), reported by the timeline. Default Text dropped on
    // 'Video 3' at the start ("Insert"), reported as a drop (1, or 0 when
    // it did not take).
    bool MakeBlackVideo();
    bool DropBlackVideoOnVideo2();
    bool DropTitleOnVideo3();

    // The freeze-frame and social-post title work. A motion-title template
    // dropped at the playhead on 'Video 2' ("Insert"): reported (1) by the
    // view it lands on, the timeline or storyboard at the freeze-frame drop
    // step, the monitor (onMonitor) at the social-post one; the title editor
    // then opens on it with the real background and text tool panels.
    bool DropMotionTitle(bool onMonitor = false);
    // The selection becomes the dropped title, with the named clips.
    bool SelectMotionTitle(const std::vector<std::string>& alsoClips = {}, bool withTitle = true);
    // The same selection made on the storyboard, whose back end announces it
    // (and repeats the title test of the steps that follow the selection).
    bool SelectMotionTitleOnStoryboard(const std::vector<std::string>& alsoClips = {}, bool withTitle = true);
    // The background panel's selector clicked and the preset of the name
    // picked from its list ("Color Matte", "Freeze Frame", "Transparent").
    bool PickBackground(const std::string& name);
    // The background panel's selector (null while the title editor is closed).
    Tuvex::ViewBase* BackgroundSelector() const;
    // The hosted panels' windows.
    const std::vector<Tuvex::ViewBase*> TitlerPanelViews() const;
    // The title editor closed: the panels' windows destroyed, the panels and
    // the factory uninitialised, the monitor back.
    void CloseTitler();

    GuidedEditState State() const;

    struct Row {
        std::string action;
        std::function<void(GuidedEditBench&)> act;
        std::optional<std::uint32_t> step;
        std::optional<std::string> heading;
        std::optional<bool> next;
        std::optional<bool> back;
        std::optional<std::string> highlight;
        std::optional<std::string> undoName;
        // Undo steps the user's own action adds (the edit adds none).
        std::size_t userEdits = 0;
        std::optional<std::pair<int, int>> range;
        std::optional<bool> overlay;
        std::optional<std::string> description;
        // The active sequence's selection as the bench prints it ("V1:0").
        std::optional<std::vector<std::string>> selection;
        std::optional<double> playhead;
        std::optional<bool> arrowShown;
    };
    void RunTable(const std::vector<Row>& rows);

    // A scripted control's corner on the screen, clear of its label
    // ({-1, -1} when the control is not shown).
    Tuvex::Point ControlCorner(const PlatformString& viewID, const std::string& control) const;
    // The middle of the information window on the screen.
    static Tuvex::Point InfoWindowMiddle();

    // A control of a platform view by name (null when that view is scripted,
    // missing, or has no such control).
    Tuvex::ViewBase* PlatformControl(const PlatformString& viewID, const std::string& control) const;
    // A control's rectangle on the screen, of a scripted view or a platform
    // one; false when the control is not shown.
    bool ControlScreenRect(const PlatformString& viewID, const std::string& control, Tuvex::Rect& screen) const;
    // The views the platformViews option shows as the platform's (the
    // monitor, Share), each with its own table of the guided steps it reacts
    // to (empty for another view), and the control the table lights at a
    // step (empty when none).
    static bool IsPlatformView(const PlatformString& viewID);
    static std::span<const GE::GuidedMark> PlatformMarks(const PlatformString& viewID);
    static std::string PlatformMark(const PlatformString& viewID, std::uint32_t stepID);

    // The desktop (main window and the overlay's windows over it) as PNG.
    bool WriteSnapshot(const std::string& pngPath);

private:
    void RegisterScriptedViews(const Options& options);
    // The monitor's view class before the editor boots: the platform's (its
    // library's registration) or none, so that the scripted monitor takes
    // the view's place.
    static void ChooseMonitorClass(bool platform);
    // The platform views' lit control, "Monitor: MonitorPicture" (empty when none).
    std::string PlatformHighlight() const;
    void ScriptViews();
    // The clip options' adjustments and effects, the moment-trimming view.
    void ScriptClipAdjustmentViews();
    void ScriptAdjustmentLayerViews();
    void ScriptNarrationViews();
    void ScriptScoreViews();
    void ScriptPipViews();
    // The project panel's folder controls and the catalogue's media.
    void ScriptFolderViews();
    // The Audio panel's music, Default Text and the tracks they drop on.
    void ScriptTimelapseViews();
    void ScriptEffectMaskViews();
    void ScriptBounceBackViews();
    void ScriptAnimateGraphicsViews();
    void ScriptFramedMediaViews();
    // The clip options' Tools and the time-remapping tool.
    void ScriptTimeRemappingViews();
    // The title editor and its tool panels.
    void ScriptTitlerViews();
    void OpenTitler();
    void PassTitlerStep(std::uint32_t step);
    struct Titler;
    // The glass-pane and animated-sky panels.
    void ScriptGlassSkyViews();
    void ScriptVideoTitleViews();

    EditorBench::Bench mEditor;
    std::unique_ptr<BE::Testing::ProjectBuilder> mProject;
    std::vector<PlatformString> mViewIDs;
    // The views the platform's libraries provide here.
    std::vector<PlatformString> mPlatformViewIDs;
    std::vector<qelcore::classref::InterfaceRef<>> mImported;
    double mPlayhead = 0;
    std::vector<double> mSplits;
    bool mPickingCategory = false;
    qelcore::classref::InterfaceRef<> mAdjustmentLayer;
    qelcore::classref::InterfaceRef<> mFolder;
    qelcore::classref::InterfaceRef<> mOpenFolder;
    bool mReady = false;
    std::shared_ptr<Titler> mTitler;
    BE::Ref<BE::ITrackItem> mMotionTitle;
    qelcore::classref::InterfaceRef<> mBlackVideo;
};

}  // namespace GEW::Testing
