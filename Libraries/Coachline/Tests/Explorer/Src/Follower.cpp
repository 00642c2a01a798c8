#include "GuidedEditExplorer/Follower.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

#include "CatalogueBay/CatalogueList.h"
#include "ClipOptionsBay/ClipOptionsCatalog.h"
#include "ClipOptionsBay/DragTile.h"
#include "ClipOptionsBay/MusicPanel.h"
#include "ClipOptionsBay/TitlesPanel.h"
#include "BE/ISequence.h"
#include "BE/ISelection.h"
#include "qelcore/utility/UTF.h"
#include "CoachMarks/GEStepIDs.h"
#include "EditorBench/EditorBench.h"
#include "GuidedEditExplorer/MediaFolder.h"
#include "GuidedEditExplorer/Screen.h"
#include "MonitorBay/FrameHandles.h"
#include "MonitorBay/MonitorControls.h"
#include "MonitorBay/MonitorView.h"
#include "NarrationBay/NarrationControls.h"
#include "ProjectBay/FileChooser.h"
#include "ProjectBay/ProjectAssetsView.h"
#include "Tesk/MediaListView.h"
#include "TimelineBay/TimelineGuidedSteps.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Explorer {

namespace {

namespace Steps = GE::Steps;
using TimelineBay::GuidedTarget;
using TimelineBay::GuidedUse;

// A control this large is an area: the user uses it where the arrow points.
constexpr int kLargeControl = 200;
// How far a mark or handle the step frames is dragged along.
constexpr int kHandlePixels = 30;
// How far a clip's edge is dragged in to trim it.
constexpr int kTrimPixels = 20;
// Wheel turns the follower gives a list to bring an entry into view.
constexpr int kMostWheelTurns = 16;
// A narration recorded by the follower: the countdown, then two seconds.
constexpr int kCountdownAndRecordMilliseconds = 5000;  // not-an-id: milliseconds
// The import runs in slices on the UI loop's timer.
constexpr int kImportMilliseconds = 2000;  // not-an-id: milliseconds

template <class T>
T* Enclosing(Tuvex::ViewBase* view) {
    for (Tuvex::ViewBase* v = view; v; v = v->GetParent())
        if (auto* found = dynamic_cast<T*>(v)) return found;
    return nullptr;
}

template <class T>
T* FindShown(Tuvex::ViewBase& root) {
    if (!root.IsVisible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(&root)) return found;
    for (Tuvex::ViewBase* child : root.GetChildren())
        if (T* found = child ? FindShown<T>(*child) : nullptr) return found;
    return nullptr;
}

template <class T>
T* FindOnScreen() {
    for (Tuvex::OSWindow* window : ShownWindows())
        if (T* found = FindShown<T>(*window)) return found;
    return nullptr;
}

Tuvex::ViewBase* FindNamedShown(Tuvex::ViewBase& root, const std::string& name) {
    if (!root.IsVisible()) return nullptr;
    if (root.GetName() == name) return &root;
    for (Tuvex::ViewBase* child : root.GetChildren())
        if (Tuvex::ViewBase* found = child ? FindNamedShown(*child, name) : nullptr) return found;
    return nullptr;
}

Tuvex::ViewBase* NamedOnScreen(const std::string& name) {
    for (Tuvex::OSWindow* window : ShownWindows())
        if (Tuvex::ViewBase* found = FindNamedShown(*window, name)) return found;
    return nullptr;
}

TimelineBay::TimelineView* Timeline(EditorBench::Bench& editor) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(editor.FindView(WSP::kTimelineViewID));
    return timeline && timeline->IsVisible() ? timeline : nullptr;
}

const TimelineBay::TrackRow* RowOf(const TimelineBay::TimelineLayout& layout, bool video, std::int32_t index) {
    for (const auto& row : layout.Rows())
        if (row.video == video && row.index == index) return &row;
    return nullptr;
}

// A place of the timeline where a drop lands on its track: just after its
// last clip where that shows, else any uncovered place of its area.
std::optional<Tuvex::Point> TrackAreaPoint(TimelineBay::TimelineView& timeline, bool video, std::int32_t index) {
    const auto& layout = timeline.GetLayout();
    const TimelineBay::TrackRow* row = RowOf(layout, video, index);
    if (!row) return std::nullopt;
    Tuvex::Rect area = row->rect;
    const int header = TimelineBay::TimelineLayout::HeaderWidth();
    area.x += header;
    area.width -= header;
    int end = area.x;
    for (const auto& box : layout.Items())
        if (&layout.Rows()[box.row] == row) end = std::max(end, box.rect.x + box.rect.width);
    Tuvex::Point after{end + 6, area.y + area.height / 2};
    timeline.ClientToScreen(area);
    timeline.ClientToScreen(after);
    if (area.Contains(after)) {
        for (const Tuvex::ViewBase* hit = ViewAtScreen(after); hit; hit = hit->GetParent())
            if (hit == &timeline) return after;
    }
    return UncoveredPoint(timeline, area);
}

// The place the step lights for a drop: the timeline's framed target at
// this step, else the monitor's lit picture.
std::optional<Tuvex::Point> LitDropTarget(EditorBench::Bench& editor, std::uint32_t step) {
    if (auto* timeline = Timeline(editor); timeline && timeline->GetGuidedStep() == step)
        if (const auto rect = timeline->GetGuidedTargetRect()) {
            // A framed track takes the drop after its last clip.
            if (const auto* row = TimelineBay::FindTimelineGuidedStep(step);
                row && row->target == TimelineBay::GuidedTarget::kTrackArea)
                if (auto point = TrackAreaPoint(*timeline, row->track.video, row->track.index)) return point;
            Tuvex::Rect screen = *rect;
            timeline->ClientToScreen(screen);
            if (auto point = UncoveredPoint(*timeline, screen)) return point;
        }
    for (const char* name : {MonitorBay::kControl_FrameHandles, MonitorBay::kControl_Picture})
        if (Tuvex::ViewBase* picture = NamedOnScreen(name); picture && picture->IsPaintHighlight())
            return UncoveredPoint(*picture, ScreenRectOf(*picture));
    return std::nullopt;
}

// The place the step's text names for the drop: the monitor, or a track
// ('Video 2', 'Audio 1').
std::optional<Tuvex::Point> TextDropTarget(EditorBench::Bench& editor, const std::string& text) {
    if (text.find("monitor") != std::string::npos)
        if (Tuvex::ViewBase* picture = NamedOnScreen(MonitorBay::kControl_FrameHandles))
            return UncoveredPoint(*picture, ScreenRectOf(*picture));
    auto* timeline = Timeline(editor);
    if (!timeline) return std::nullopt;
    for (const auto& [word, video] : {std::pair{"Video ", true}, std::pair{"Audio ", false}})
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const std::size_t digit = at + std::string_view(word).size();
            if (digit < text.size() && text[digit] >= '1' && text[digit] <= '9')
                return TrackAreaPoint(*timeline, video, text[digit] - '1');
        }
    return std::nullopt;
}

// Where a kind of item goes when the step lights no place for it, as the
// texts say: a transition on a cut of 'Video 1' (its clips long enough), an
// effect on the selected clip (else the clip of 'Video 1' under the
// playhead), a title on 'Video 2' at the playhead, music at the start of
// 'Audio 1', a graphic or a clip on the monitor's picture.
std::optional<Tuvex::Point> DefaultDropTarget(EditorBench::Bench& editor, const Tuvex::ViewBase& item) {
    const std::string name = NameOf(&item);
    const auto named = [&](std::span<const ClipOptionsBay::CatalogItem> catalog) {
        return std::any_of(catalog.begin(), catalog.end(),
                           [&](const auto& entry) { return qelcore::utility::UTF16to8(entry.displayName) == name; });
    };
    auto* timeline = Timeline(editor);
    const auto onScreen = [&](Tuvex::Point p) {
        timeline->ClientToScreen(p);
        return p;
    };
    const int playheadX = timeline ? timeline->GetLayout().Scale().X(timeline->GetPlayheadTime()) : 0;
    if (timeline && named(ClipOptionsBay::TransitionsCatalog())) {
        // The first cut of 'Video 1' where one clip meets the next.
        const auto& layout = timeline->GetLayout();
        const TimelineBay::TrackRow* row = RowOf(layout, true, 0);
        std::vector<Tuvex::Rect> clips;
        for (const auto& box : layout.Items())
            if (row && box.kind == TimelineBay::ItemKind::kVideoClip && &layout.Rows()[box.row] == row)
                clips.push_back(box.rect);
        std::sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        // Of the cuts, the one whose clips are the longest on both sides: a
        // sliver split off a clip leaves no room for a transition.
        std::optional<Tuvex::Point> best;
        int room = 0;
        for (std::size_t i = 0; i + 1 < clips.size(); ++i)
            if (std::abs(clips[i].x + clips[i].width - clips[i + 1].x) <= 1 &&
                std::min(clips[i].width, clips[i + 1].width) > room) {
                room = std::min(clips[i].width, clips[i + 1].width);
                best = onScreen({clips[i + 1].x, clips[i].y + clips[i].height / 2});
            }
        if (best) return best;
    }
    if (timeline && named(ClipOptionsBay::EffectsCatalog())) {
        const auto& layout = timeline->GetLayout();
        const auto selection = timeline->GetSequence() ? timeline->GetSequence()->GetCurrentSelection()
                                                       : BE::Ref<BE::ITrackItemSelection>();
        const int box = TimelineBay::GuidedClipBox(layout, selection, {true, 0}, playheadX);
        if (box >= 0) return onScreen(Middle(layout.Items()[std::size_t(box)].rect));
    }
    if (timeline && Enclosing<ClipOptionsBay::TitlesPanel>(const_cast<Tuvex::ViewBase*>(&item)))
        return TrackAreaPoint(*timeline, true, 1);
    if (timeline && Enclosing<ClipOptionsBay::MusicPanel>(const_cast<Tuvex::ViewBase*>(&item)))
        return TrackAreaPoint(*timeline, false, 0);
    if (timeline && Enclosing<Tesk::MediaListView>(const_cast<Tuvex::ViewBase*>(&item)))
        return TrackAreaPoint(*timeline, true, 0);
    if (Tuvex::ViewBase* picture = NamedOnScreen(MonitorBay::kControl_FrameHandles))
        return UncoveredPoint(*picture, ScreenRectOf(*picture));
    return std::nullopt;
}

// The dialog's answers a step's Time Stretch takes (the clip's menu first).
std::vector<ModalAct> TimeStretchActs(std::uint32_t step) {
    std::vector<ModalAct> acts{ModalAct::Click("Clip"), ModalAct::Click("Time Stretch...")};
    if (step == Steps::BounceBack::kTimeStretchSecond) {
        acts.push_back(ModalAct::Click("Reverse Speed"));
        acts.push_back(ModalAct::Click("OK"));
        return acts;
    }
    const char* speed = step == Steps::Timelapse::kOpenTimeStretch ? "2500" : "200";
    acts.push_back(ModalAct::Press('A', Tuvex::kKeyModControl));
    acts.push_back(ModalAct::Type(speed));
    acts.push_back(ModalAct::Click("OK"));
    return acts;
}

}  // namespace

bool Follower::Did(std::string what) {
    mLast = std::move(what);
    return true;
}

bool Follower::Failed(std::string why) {
    mLast = "could not: " + std::move(why);
    return false;
}

bool Follower::Move() {
    mLast.clear();
    mUser.WaitUntilStill();
    const StepShown shown = ReadStep();
    // A menu or box the move brings up is answered as the step's text says:
    // the entry it names (the longest name, where several fit).
    const std::string text = shown.heading + "\n" + shown.description;
    mUser.GetDesk().SetGuide([text](const std::vector<std::string>& controls) -> std::optional<ModalAct> {
        const std::string* best = nullptr;
        for (const std::string& name : controls)
            if (!name.empty() && text.find(name) != std::string::npos && (!best || name.size() > best->size()))
                best = &name;
        if (!best) return std::nullopt;
        return ModalAct::Click(*best);
    });
    const bool moved = MoveAt(shown);
    mUser.GetDesk().SetGuide({});
    return moved;
}

bool Follower::MoveAt(const StepShown& shown) {
    if (shown.step == 0 || shown.last) return false;
    if (shown.step != mStep) {
        mStep = shown.step;
        mUsed.clear();
    }
    if (ImportIfChooserShows()) return true;
    if (UseFramed(shown.step)) return true;
    if (ReadStep().next && mUser.ClickNext()) return Did("Next");
    return false;
}

bool Follower::ImportIfChooserShows() {
    auto* chooser = FindOnScreen<ProjectBay::FileChooser>();
    if (!chooser) return false;
    const std::string folder = MediaFolderFor(mEdit);
    if (folder.empty()) return false;
    mUser.Click(chooser->GetPathField());
    mUser.Key('A', Tuvex::kKeyModControl);
    mUser.Type(folder);
    mUser.Key(Tuvex::VK::kReturn);
    mUser.Click(chooser->GetFileList());
    mUser.Key('A', Tuvex::kKeyModControl);
    if (Tuvex::ViewBase* open = FindNamedShown(*chooser, "ChooserImport")) mUser.Click(*open);
    mUser.Editor().Advance(kImportMilliseconds);
    return Did("the media of " + folder + " imported through the file chooser");
}

bool Follower::UseFramed(std::uint32_t step) {
    Tuvex::ViewBase* framed = Framed();
    if (!framed || !TakesInput(framed)) return false;
    const std::string name = NameOf(framed);
    if (!mUsed.insert(name).second) return false;
    const Tuvex::Point tip = ArrowTip();
    const Tuvex::Rect rect = ScreenRectOf(*framed);
    const bool area = rect.width > kLargeControl || rect.height > kLargeControl;
    // An area is used where the arrow points into it.
    const Tuvex::Point inArea = rect.Contains(tip) ? tip : Middle(rect);
    if (const StepShown shown = ReadStep(); (shown.heading + shown.description).find("ouble-click") != std::string::npos) {
        // The text asks for a double-click on what the arrow frames: in a
        // list of media, its first entry (a folder comes first).
        Tuvex::Point at = area ? inArea : Middle(rect);
        if (auto* list = Enclosing<Tesk::MediaListView>(framed); list && !list->GetEntries().empty()) {
            Tuvex::Rect cell = list->GetThumbnailRect(0);
            list->ClientToScreen(cell);
            if (auto point = UncoveredPoint(*list, cell)) at = *point;
        }
        mUser.DoubleClick(at);
        return Did("double-clicked " + name);
    }
    if (Enclosing<ClipOptionsBay::DragTile>(framed) || Enclosing<Tesk::MediaListView>(framed) ||
        Enclosing<CatalogueBay::CatalogueList>(framed)) {
        std::optional<Tuvex::Point> from = Middle(ScreenRectOf(*framed));
        // From a list of media, the media the user brought last.
        if (auto* list = Enclosing<Tesk::MediaListView>(framed)) from = LastEntry(*list);
        if (!from) return Failed("the list's last entry does not show");
        return DropFramedItem(*framed, *from);
    }
    if (Enclosing<TimelineBay::TimelineView>(framed) && TimelineMove(step)) return true;
    if (auto* field = Enclosing<Tuvex::EditControl>(framed)) {
        mUser.Click(*field);
        mUser.Key('A', Tuvex::kKeyModControl);
        mUser.Type("Explorer");
        mUser.Key(Tuvex::VK::kReturn);
        return Did("typed into " + name);
    }
    if (framed->GetName() == NarrationBay::kControl_Record) {
        mUser.Click(*framed);
        mUser.Editor().Advance(kCountdownAndRecordMilliseconds);
        if (Tuvex::ViewBase* stop = NamedOnScreen(NarrationBay::kControl_Record)) mUser.Click(*stop);
        return Did("recorded a narration");
    }
    if (auto* handles = Enclosing<MonitorBay::FrameHandles>(framed);
        handles && handles->GetKind() != MonitorBay::FrameTarget::Kind::kNone) {
        // The box of the overlay or mask on the monitor: a corner dragged out
        // where the text asks for a size, else the box moved.
        const StepShown shown = ReadStep();
        const std::string text = shown.heading + " " + shown.description;
        const int reach = MonitorBay::FrameHandles::HandleReach();
        const bool resize = text.find("ize") != std::string::npos || text.find("edge") != std::string::npos ||
                            text.find("cover") != std::string::npos;
        const Tuvex::Point from = resize ? Tuvex::Point{rect.x + rect.width - reach, rect.y + rect.height - reach}
                                         : Middle(rect);
        mUser.Drag(from, {from.x + kHandlePixels, from.y + kHandlePixels / 2});
        return Did(resize ? "dragged the monitor box's corner" : "moved the monitor's box");
    }
    if (area && Enclosing<MonitorBay::MonitorView>(framed) && DropOnMonitor(Middle(rect))) return true;
    mUser.Click(area ? inArea : Middle(rect));
    if (ReadStep().step != step) return Did("clicked " + name);
    // A field the click brought up for a name: one typed, and Enter.
    if (auto* field = dynamic_cast<Tuvex::EditControl*>(Tuvex::ViewBase::GetFocusedView());
        field && field != framed && field->IsVisible()) {
        mUser.Type("Explorer");
        mUser.Key(Tuvex::VK::kReturn);
        return Did("clicked " + name + " and named what it made");
    }
    // A pick the text finishes on the monitor's picture (a colour from the
    // preview).
    if (const StepShown shown = ReadStep(); !area && (shown.description.find("preview") != std::string::npos ||
                                                      shown.description.find("monitor") != std::string::npos))
        if (Tuvex::ViewBase* picture = NamedOnScreen(MonitorBay::kControl_Picture))
            if (const auto point = UncoveredPoint(*picture, ScreenRectOf(*picture))) {
                mUser.Click(*point);
                if (ReadStep().step != step || ReadStep().next) return Did("clicked " + name + " and the monitor's picture");
            }
    if (area) return Did("clicked " + name);
    // A mark or handle the click left as it was: dragged along, as a
    // playhead or a zone's edge is.
    const Tuvex::Point grip{rect.x + rect.width - 2, rect.y + rect.height / 2};
    mUser.Drag(grip, {grip.x + kHandlePixels, grip.y});
    return Did("clicked and dragged " + name);
}

std::optional<Tuvex::Point> Follower::LastEntry(Tesk::MediaListView& list) {
    const auto entries = list.GetEntries();
    if (entries.empty()) return std::nullopt;
    for (int turn = 0; turn < kMostWheelTurns; ++turn) {
        Tuvex::Rect cell = list.GetThumbnailRect(entries.size() - 1);
        list.ClientToScreen(cell);
        if (auto point = UncoveredPoint(list, cell)) return point;
        // Below the list's edge: the list is wheeled down to it.
        const auto inList = UncoveredPoint(list, ScreenRectOf(list));
        if (!inList) return std::nullopt;
        Tuvex::Testing::EventDriver::MouseWheel(*inList, -1);
        mUser.Settle();
    }
    return std::nullopt;
}

std::optional<Tuvex::Point> Follower::ProjectAssetsLastEntry() {
    if (!FindOnScreen<ProjectBay::AssetListView>()) mUser.ClickTitleBar(WSP::kCmdProjectAssets);
    auto* list = FindOnScreen<ProjectBay::AssetListView>();
    return list ? LastEntry(*list) : std::nullopt;
}

bool Follower::DropOnMonitor(const Tuvex::Point& at) {
    // What goes on the monitor comes from Project Assets (its last entry),
    // and the monitor's menu places it as a picture in picture.
    const auto from = ProjectAssetsLastEntry();
    if (!from || !mUser.DragAndDrop(*from, at, {ModalAct::Click("Picture in Picture")})) return false;
    return Did("dropped Project Assets' last entry on the monitor as a picture in picture");
}

std::optional<Tuvex::Point> Follower::DropTargetFor(const Tuvex::ViewBase& item) {
    const StepShown shown = ReadStep();
    for (auto target : {LitDropTarget(mUser.Editor(), shown.step),
                        TextDropTarget(mUser.Editor(), shown.heading + "\n" + shown.description),
                        DefaultDropTarget(mUser.Editor(), item)})
        if (target) return target;
    return std::nullopt;
}

bool Follower::DropFramedItem(const Tuvex::ViewBase& item, const Tuvex::Point& from) {
    // Where the step lights a place, else where its text says, else where
    // such an item goes; the next of them when a drop did not move on.
    const StepShown shown = ReadStep();
    std::vector<Tuvex::Point> targets;
    for (const auto& target : {LitDropTarget(mUser.Editor(), shown.step),
                               TextDropTarget(mUser.Editor(), shown.heading + "\n" + shown.description),
                               DefaultDropTarget(mUser.Editor(), item)})
        if (target && std::find(targets.begin(), targets.end(), *target) == targets.end()) targets.push_back(*target);
    if (targets.empty()) return Failed("no place for the drop");
    const std::string name = NameOf(&item);
    for (const Tuvex::Point& target : targets) {
        // The monitor's menu places a drop there as a picture in picture.
        if (!mUser.DragAndDrop(from, target, {ModalAct::Click("Picture in Picture")}))
            return Failed("no drag started at " + name);
        if (ReadStep().step != shown.step) break;
    }
    return Did("dropped " + name);
}

bool Follower::TimelineMove(std::uint32_t step) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(mUser.Editor().FindView(WSP::kTimelineViewID));
    const TimelineBay::TimelineGuidedStep* row = TimelineBay::FindTimelineGuidedStep(step);
    const auto rect = timeline ? timeline->GetGuidedTargetRect() : std::nullopt;
    if (!row || !rect) return false;
    Tuvex::Rect target = *rect;
    timeline->ClientToScreen(target);
    const auto uncovered = UncoveredPoint(*timeline, target);
    if (!uncovered) return false;
    const Tuvex::Point at = *uncovered;
    switch (row->target) {
        case GuidedTarget::kPlayhead: return false;
        case GuidedTarget::kScissors:
        case GuidedTarget::kTrackHeader: mUser.Click(at); return Did("clicked the timeline's framed target");
        case GuidedTarget::kClipStartEdge:
            mUser.Drag(at, {at.x + kTrimPixels, at.y});
            return Did("trimmed the clip's start");
        case GuidedTarget::kClipEndEdge:
            mUser.Drag(at, {at.x - kTrimPixels, at.y});
            return Did("trimmed the clip's end");
        case GuidedTarget::kTrackArea: {
            // The media to drop comes from Project Assets: its last entry.
            const auto from = ProjectAssetsLastEntry();
            if (!from || !mUser.DragAndDrop(*from, at)) return false;
            return Did("dropped Project Assets' last entry on the framed track");
        }
        case GuidedTarget::kScore:
        case GuidedTarget::kClip:
        case GuidedTarget::kNextClip:
        case GuidedTarget::kClipUnderSelection: break;
    }
    switch (row->use) {
        case GuidedUse::kDeleteAudio: mUser.RightClick(at, {ModalAct::Click("Delete Audio")}); break;
        case GuidedUse::kTimeStretch: mUser.RightClick(at, TimeStretchActs(step)); break;
        case GuidedUse::kCopy: mUser.RightClick(at, {ModalAct::Click("Copy")}); break;
        case GuidedUse::kPaste: mUser.RightClick(at, {ModalAct::Click("Paste")}); break;
        case GuidedUse::kEffectsMask:
            mUser.RightClick(at, {ModalAct::Click("Clip"), ModalAct::Click("Effects Mask"), ModalAct::Click("Apply")});
            break;
        default: mUser.Click(at); break;
    }
    return Did("used the timeline's framed clip");
}

}  // namespace GEW::Explorer
