#pragma once
// A view that no library of the editor provides (timeline, clip options,
// monitor, Add Media, project, ...) as a guided edit meets it: a small real
// window with named controls, registered with the view factory under its
// view id so that the workspace manager places it like any panel. It logs
// every guided-edit call it gets; a script names the control each step
// highlights (the overlay's arrow points at it while the window is on the
// screen) and what a click on a control does.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CoachMarks/ArrowDirection.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "Tuvex/Color.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/IWSPView.h"
#include "qelcore/classref/Unknown.h"

namespace GEW::Testing {

struct ScriptedControl {
    std::string name;
    // In the view's client area.
    Tuvex::Rect rect;
    std::function<void()> onClick;
    // Let go elsewhere after pressing it (a drag), at that screen point.
    std::function<void(const Tuvex::Point& screen)> onDrop;
};

class ScriptedView;

// How a scripted view paints: its ground, its controls, the highlighted control.
inline constexpr Tuvex::Color kScriptedGround{52, 58, 66};
inline constexpr Tuvex::Color kScriptedControl{90, 100, 112};
inline constexpr Tuvex::Color kScriptedHighlight{230, 160, 40};

class ScriptedWindow : public Tuvex::WindowImpl {
public:
    explicit ScriptedWindow(ScriptedView& owner) : mOwner(owner) {}

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) override;
    void DidHide() override;

public:
    // The statuses the view's script answers while it has the focus.
    bool FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                           qelcore::utility::PlatformString& menuText) override;

private:
    ScriptedView& mOwner;
    std::string mPressed;
};

class ScriptedView : public qelcore::classref::UnknownImpl<WSP::IWSPView> {
public:
    // name: how the log and the state speak of the view ("Timeline").
    explicit ScriptedView(std::string name);
    ~ScriptedView() override;

    void Init(Tuvex::Commander* commander) override;
    Tuvex::ViewBase* GetView() override { return &mWindow; }
    // As a floating panel: room for controls below the information window.
    qelcore::geom::ExtentT<int> GetFloatingSize() override { return {kFloatingWidth, kFloatingHeight}; }
    static constexpr int kFloatingWidth = 420;
    static constexpr int kFloatingHeight = 560;
    void SetCoachMarksState(std::uint32_t stepID) override;
    void ProcessCoachMarksState(std::uint32_t stepID, GE::GEWorkflowMove move) override;
    void UpdateCoachMarksHighlight(std::uint32_t stepID) override;
    void EndCoachMarksState() override;

    // The script. A control of a name already scripted stays where it was
    // put first; a click runs what each script gave it, in order.
    void AddControl(ScriptedControl control);
    void HighlightAt(std::uint32_t stepID, std::string control, GE::ArrowDirection direction);
    // The steps of the edit that a platform view's table lights, each lit
    // here on this view's control with the table's arrow.
    void HighlightAsMarked(std::span<const GE::GuidedMark> marks, GE::Steps::StepSpan edit, const std::string& control);

    const std::string& GetName() const { return mName; }
    const std::vector<ScriptedControl>& GetControls() const { return mControls; }
    const ScriptedControl* FindControl(const std::string& name) const;
    // The control highlighted now (empty when none).
    const std::string& GetHighlighted() const { return mHighlighted; }
    // Grows with every highlight of any scripted view: the newest is the one
    // the arrow went to last.
    std::uint64_t GetHighlightStamp() const { return mHighlightStamp; }
    ScriptedWindow& GetWindow() { return mWindow; }
    // The view answers the command's status with enabled.
    void AnswerCommandStatus(int commandID, bool enabled) { mStatuses[commandID] = enabled; }
    const std::map<int, bool>& GetCommandStatuses() const { return mStatuses; }
    // What a view that hosts more than its script does with the guided-edit
    // calls it gets, after its own handling (the title editor passes them to
    // its tool panels; "end" when the guided edit ends).
    struct GuidedCallHooks {
        std::function<void(std::uint32_t stepID)> set;
        std::function<void(std::uint32_t stepID, GE::GEWorkflowMove move)> leave;
        std::function<void(std::uint32_t stepID)> highlight;
        std::function<void()> end;
    };
    void SetGuidedCallHooks(GuidedCallHooks hooks) { mHooks = std::move(hooks); }
    const GuidedCallHooks& GetGuidedCallHooks() const { return mHooks; }
    // Runs the control's click; false for an unknown control.
    bool RunControl(const std::string& name) const;
    // The screen point at the middle of the control, when the window is shown.
    bool ControlScreenRect(const std::string& name, Tuvex::Rect& screen) const;
    // Runs when the view's window is hidden, as it is hidden (a probe of
    // what else had happened by then).
    void SetOnHidden(std::function<void()> onHidden) { mOnHidden = std::move(onHidden); }
    const std::function<void()>& GetOnHidden() const { return mOnHidden; }

private:
    void Highlight(std::uint32_t stepID);

    std::string mName;
    ScriptedWindow mWindow;
    std::vector<ScriptedControl> mControls;
    struct Mark {
        std::string control;
        GE::ArrowDirection direction;
    };
    std::map<std::uint32_t, Mark> mMarks;
    std::string mHighlighted;
    std::uint64_t mHighlightStamp = 0;
    std::map<int, bool> mStatuses;
    GuidedCallHooks mHooks;
    std::function<void()> mOnHidden;
};

// Every guided-edit call the scripted views got, "Timeline.SetCoachMarksState(1003)".
std::vector<std::string>& ViewLog();
// The log holds the call.
bool ViewLogHas(const std::string& call);
std::uint64_t& HighlightCounter();

}  // namespace GEW::Testing
