#pragma once
// The titler: the title opened for editing (a double click on it in the
// storyboard, the timeline or the monitor, or a guided step that works on
// it) drawn as the monitor and the export draw it, beside the title tools'
// panels. It opens with the text tool's field taking the keyboard. Text
// typed in the text tool (Enter, or leaving the field), a style clicked
// there, the text's font, weight, size or colour set there, an animation
// applied there and a background chosen in the background tool each change
// the title as one undo step. Done and Escape close it, keeping what was
// typed. While a guided edit runs it takes input at every step it shows at,
// as the views a step tells do, and points at what its own steps ask for.
// The sequence it works on is the title tools' parent sequence
// (Dravo::ToolBECommonInfo), set as a title opens.
#include <cstdint>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "CoachMarks/GuidedLight.h"
#include "CoachMarks/GuidedMarks.h"
#include "Dravo/RichTitleTemplates.h"
#include "TitlerBay/TitleCanvas.h"
#include "TitlerBay/TitleTools.h"
#include "Tuvex/Static.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"

namespace TitlerBay {

class TitlerView : public Tuvex::WindowImpl, public qelcore::messaging::Listener {
public:
    TitlerView();
    ~TitlerView() override;

    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();

    // Edits this title from now on (false, and nothing open, when it is no
    // title of the sequence).
    bool OpenOn(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& title);
    const BE::Ref<BE::ITrackItem>& GetTitle() const { return mTitle; }
    TitleTools& GetTools() { return mTools; }
    TitleCanvas& GetCanvas() { return mCanvas; }
    const Tuvex::Static& GetStatus() const { return mStatus; }

    // What the text tool and the background tool hand the titler.
    bool ApplyText(const qelcore::utility::PlatformString& text);
    bool ApplyStyle(const qelcore::utility::PlatformString& style);
    bool ApplyBackground(std::int32_t presetIndex);
    bool ApplyFormat(const Dravo::TitleTextFormat& format);
    // Done (Escape, the desktop's close request): what was typed goes to
    // the title and the titler closes. A guided edit waiting inside it for
    // what it offers goes back to the step that leads into it.
    void Close();

    bool ObeyCommand(const Tuvex::Command& command) override;
    void ListenToMessage(const qelcore::messaging::Message& message) override;

    // The workspace view's guided-step calls (BaySupport::PanelWindow). A
    // step tells the titler only at the steps that open it; shown at any
    // other it stays usable all the same (its light, kept for the step, takes
    // the titler up again at the next step while it shows).
    class Guide : public GE::GuidedLight {
    public:
        explicit Guide(TitlerView& view);
        void Begin(Tuvex::ViewBase& root, GE::Steps::StepID step);
        void Repoint(Tuvex::ViewBase& root, GE::Steps::StepID step);
        void Leave(Tuvex::ViewBase& root) { mMarks.Leave(root); }
        void Leave(Tuvex::ViewBase& root, GE::GEWorkflowMove move) { mMarks.Leave(root, move); }
        void End(Tuvex::ViewBase& root) { mMarks.End(root); }
        GE::GuidedMarks& Marks() { return mMarks; }
        // Shown while a guided edit runs: the titler takes input beside the
        // information window, and points at its controls at its steps (a
        // turn of the UI loop later, once the step and the window show).
        void TakePart();
        void PutOutGuidedLight() override;

    private:
        TitlerView& mView;
        GE::GuidedMarks mMarks;
    };
    Guide& GetGuidedMarks() { return mGuide; }

protected:
    void FinishCreateSelf(const Tuvex::Point& position, const Tuvex::Extent& size) override;
    void DestroySelf() override;
    void SetSizeSelf(int width, int height) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override;
    // The keyboard given to the titler (its panel shown) goes on to the
    // text tool's field.
    void SetFocusSelf() override;
    void DidShow() override;
    void DidHide() override;
    void OnClose() override;

private:
    bool Give(const Captionsmith::TitleTemplate& look, const char* done);
    void ShowTitle();
    void Layout();
    // Asks for the titler to be shown on the selected title.
    void OpenWindow();
    // The sequence the edited title lies in.
    static BE::Ref<BE::ISequence> Sequence();
    // A Back of the guided edit: once it has landed, a titler a step opened
    // closes when the landing step is none it takes part in.
    void OnGuidedMessage(const qelcore::messaging::Message& message);

    BE::Ref<BE::ITrackItem> mTitle;
    Tuvex::Static mHeading;
    TitleCanvas mCanvas;
    std::vector<std::unique_ptr<Tuvex::TextButton>> mToolTabs;
    TitleTools mTools;
    Tuvex::TextButton mDone;
    Tuvex::Static mStatus;
    Guide mGuide;
    // Shown by a guided step (not by the user's double click).
    bool mOpenedByStep = false;
    bool mOpeningForStep = false;
    qelcore::messaging::ScopedListener mGuidedListener{
        [this](const qelcore::messaging::Message& m) { OnGuidedMessage(m); }};
};

}  // namespace TitlerBay
