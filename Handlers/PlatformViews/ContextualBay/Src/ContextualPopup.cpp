/*
 * Shows a small window built from a list of rows, each described by callbacks that read and change
 * what it stands for. Begin empties the list, the Add calls append to it, and ShowBeside sizes the
 * window to the rows and makes their controls. Buttons answer with commands, sliders and check
 * boxes with messages on the pop-up's own station; both carry the row's index, which leads back to
 * its callback. Refresh then reads the values again, so the rows keep no copy of them. User
 * actions that close the pop-up hide it at once and destroy it later.
 */
#include "ContextualBay/ContextualPopup.h"

#include <algorithm>
#include <utility>

#include "Tuvex/Application.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/WeakRef.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace ContextualBay {

namespace {
// Rounds down: 26 at a scale of 1.25 is 32. The constants below are worked out once, during static
// initialisation, so they keep the scale found then.
int PopupScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kPopupWidth = PopupScaled(250);
const int kPopupMargin = PopupScaled(8);
const int kTitleHeight = PopupScaled(30);
const int kRowHeight = PopupScaled(26);
const int kRowGap = PopupScaled(4);
const int kCaptionWidth = PopupScaled(96);
const int kStepButtonWidth = PopupScaled(26);
// A slider's value written beside it.
const int kSliderValueWidth = PopupScaled(44);
const int kCloseSize = PopupScaled(20);
// From what was clicked to the pop-up's corner.
const int kOffset = PopupScaled(6);

Tuvex::Font PopupFont() { return Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal")); }
PlatformString Wide(const std::string& text) { return qelcore::utility::UTF8to16(text); }
}  // namespace

// The station is unique to this pop-up because its controls are told apart by row index alone,
// which another pop-up's controls could share.
ContextualPopup::ContextualPopup() : mStation(qelcore::messaging::RegisterUniqueStation()) {
    SetName(kWindowName);
    qelcore::messaging::AddListener(mStation, this);
}

// The listener goes first, so that nothing the controls send while being destroyed is handled, and
// the station last, as the controls were made with it. Destroy is called rather than Close, so the
// on-close callback does not run from here.
ContextualPopup::~ContextualPopup() {
    qelcore::messaging::RemoveListener(mStation, this);
    if (IsCreated()) Destroy();
    qelcore::messaging::DisposeStation(mStation);
}

// Close must come before the clearing: it runs the on-close callback of the previous showing,
// which is dropped just after. The rows own their controls, so clearing them frees these too.
void ContextualPopup::Begin(const PlatformString& title) {
    Close();
    mRows.clear();
    mClose.reset();
    mOnClose = {};
    mShowsSomething = {};
    mTitle = title;
}

// With closes set, the pop-up is hidden before act runs; without it, the pop-up stays and its rows
// are refreshed after act.
void ContextualPopup::AddButton(const std::string& label, std::function<void()> act, bool closes) {
    Row row;
    row.kind = RowKind::kButton;
    row.label = label;
    row.act = std::move(act);
    row.closes = closes;
    mRows.push_back(std::move(row));
}

// Without valueText the slider takes the full width beside its caption and no number is written.
void ContextualPopup::AddSlider(const std::string& label, float minimum, float maximum, std::function<float()> value,
                                std::function<void(float)> set, std::function<PlatformString(float)> valueText) {
    Row row;
    row.kind = RowKind::kSlider;
    row.label = label;
    row.minimum = minimum;
    row.maximum = maximum;
    row.sliderValue = std::move(value);
    row.setSlider = std::move(set);
    row.sliderText = std::move(valueText);
    mRows.push_back(std::move(row));
}

void ContextualPopup::AddCheck(const std::string& label, std::function<bool()> checked,
                               std::function<void(bool)> set) {
    Row row;
    row.kind = RowKind::kCheck;
    row.label = label;
    row.checked = std::move(checked);
    row.setCheck = std::move(set);
    mRows.push_back(std::move(row));
}

// The step callback is given -1 or 1, never an amount; how far a press goes, and where it stops,
// is for the callback to decide.
void ContextualPopup::AddStepper(const std::string& label, std::function<PlatformString()> value,
                                 std::function<void(int)> step) {
    Row row;
    row.kind = RowKind::kStepper;
    row.label = label;
    row.stepValue = std::move(value);
    row.step = std::move(step);
    mRows.push_back(std::move(row));
}

// The chosen callback answers with an index into options; one that matches none, such as -1,
// leaves them all unticked.
void ContextualPopup::AddChoice(const std::string& label, std::vector<std::string> options,
                                std::function<int()> chosen, std::function<void(int)> pick) {
    Row row;
    row.kind = RowKind::kChoice;
    row.label = label;
    row.options = std::move(options);
    row.chosen = std::move(chosen);
    row.pick = std::move(pick);
    mRows.push_back(std::move(row));
}

void ContextualPopup::AddNote(const PlatformString& text) {
    Row row;
    row.kind = RowKind::kNote;
    row.note = text;
    mRows.push_back(std::move(row));
}

// Must agree with what MakeControls lays out, as both the window's height and the next row's place
// come from it. At a scale of 1, a choice of three options takes 4 * 30 - 4 = 116. A note has two
// lines' height whatever its length.
int ContextualPopup::RowHeight(const Row& row) const {
    switch (row.kind) {
        // The label's line, then one line per option.
        case RowKind::kChoice: return int(row.options.size() + 1) * (kRowHeight + kRowGap) - kRowGap;
        case RowKind::kNote: return 2 * kRowHeight;
        default: return kRowHeight;
    }
}

// Call it after the rows are added, since the height is their sum. At a scale of 1, a button and a
// slider give 30 + 8, then 30 for each, then 8 - 4: 102 in all, the gap after the last row taken
// back.
void ContextualPopup::ShowBeside(const Tuvex::Point& screen) {
    int height = kTitleHeight + kPopupMargin;
    for (const Row& row : mRows) height += RowHeight(row) + kRowGap;
    height += kPopupMargin - kRowGap;
    // Over the main window, beside the point: below it,
    // or above it when there is no room below.
    Tuvex::Application* app = Tuvex::Application::Instance();
    const Tuvex::Extent screenSize = Tuvex::Desktop::Get().GetScreenSize();
    Tuvex::Rect area(0, 0, screenSize.width, screenSize.height);
    if (const Tuvex::OSWindow* main = app ? app->GetMainWindow() : nullptr; main && main->IsCreated())
        area = main->GetBounds();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids, when the area is narrower than the pop-up. At a scale of 1 in an area from 0 to
    // 1000, a click at 900 gives 906, held to 750.
    const int x = std::clamp(screen.x + kOffset, area.x, std::max(area.x, area.x + area.width - kPopupWidth));
    // With a height of 102 in an area 600 high, a click at 550 would end at 658, so the pop-up
    // goes above it, at 442.
    const int y = screen.y + kOffset + height <= area.y + area.height
                      ? screen.y + kOffset
                      : std::max(area.y, screen.y - kOffset - height);
    CreateTopLevel(kWindowName, Tuvex::Rect(x, y, kPopupWidth, height), app ? app->GetMainWindow() : nullptr,
                   Tuvex::WindowKind::kPopup);
    SetWindowTitle(qelcore::utility::UTF16to8(mTitle));
    MakeControls();
    Show();
    // Noted before SetFocus, which would otherwise make the pop-up itself the view to give the
    // keys back to.
    mFocusBefore = Tuvex::ViewBase::GetFocusedView();
    SetFocus();
}

void ContextualPopup::MakeControls() {
    const int inner = kPopupWidth - 2 * kPopupMargin;
    mClose = std::make_unique<Tuvex::TextButton>();
    mClose->Create(this, Tuvex::Rect(kPopupWidth - kPopupMargin - kCloseSize, (kTitleHeight - kCloseSize) / 2,
                                     kCloseSize, kCloseSize),
                   u"x", kCloseCommandID);
    mClose->SetName(kCloseControl);
    mClose->Show();
    int y = kTitleHeight;
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        Row& row = mRows[i];
        // A row owns a block of kRowCommandStride commands, and the place of a button within the
        // row is added to the block's start. A row must not have more buttons than the stride, or
        // their commands would run into the next row's block.
        const Tuvex::CommandID command = kRowCommandBase + Tuvex::CommandID(i) * kRowCommandStride;
        const auto caption = [&](int width) {
            row.caption = std::make_unique<Tuvex::Static>();
            row.caption->Create(this, Tuvex::Rect(kPopupMargin, y, width, kRowHeight), false);
            // The suffix keeps the caption's name apart from that of the control, which bears the
            // plain label.
            row.caption->SetName(row.label + " label");
            row.caption->SetString(Wide(row.label));
            row.caption->SetTextColorID(Tuvex::kColor_TextDefault);
            row.caption->Show();
        };
        const int control = kPopupMargin + kCaptionWidth;
        const int controlWidth = inner - kCaptionWidth;
        switch (row.kind) {
            case RowKind::kButton: {
                auto button = std::make_unique<Tuvex::TextButton>();
                button->Create(this, Tuvex::Rect(kPopupMargin, y, inner, kRowHeight), Wide(row.label), command);
                button->SetName(row.label);
                button->Show();
                row.buttons.push_back(std::move(button));
                break;
            }
            case RowKind::kSlider: {
                caption(kCaptionWidth);
                const int sliderWidth = row.sliderText ? controlWidth - kSliderValueWidth : controlWidth;
                row.slider = std::make_unique<Tuvex::FloatSliderControl>(this, mStation, std::int32_t(i));
                row.slider->Create(this, Tuvex::Rect(control, y, sliderWidth, kRowHeight));
                row.slider->SetRange(row.minimum, row.maximum);
                row.slider->SetName(row.label);
                row.slider->Show();
                if (row.sliderText) {
                    row.value = std::make_unique<Tuvex::Static>();
                    row.value->Create(this, Tuvex::Rect(control + sliderWidth, y, kSliderValueWidth, kRowHeight), false);
                    row.value->SetName(row.label + " value");
                    row.value->SetTextAlign(2);
                    row.value->SetTextColorID(Tuvex::kColor_TextDefault);
                    row.value->Show();
                }
                break;
            }
            case RowKind::kCheck:
                row.check = std::make_unique<Tuvex::CheckBoxControl>(this, std::int32_t(i), mStation);
                row.check->Create(this, Tuvex::Rect(kPopupMargin, y, inner, kRowHeight));
                row.check->SetTitle(Wide(row.label));
                row.check->SetName(row.label);
                row.check->Show();
                break;
            case RowKind::kStepper: {
                caption(kCaptionWidth);
                // At a scale of 1 the value is 138 - 52 = 86 wide: "-" starts at 104, the value at
                // 130 and "+" at 216, ending at the right margin, 242.
                const int valueWidth = controlWidth - 2 * kStepButtonWidth;
                for (int sub = 0; sub < 2; ++sub) {
                    auto button = std::make_unique<Tuvex::TextButton>();
                    const int at = sub == 0 ? control : control + kStepButtonWidth + valueWidth;
                    button->Create(this, Tuvex::Rect(at, y, kStepButtonWidth, kRowHeight), sub == 0 ? u"-" : u"+",
                                   command + Tuvex::CommandID(sub));
                    button->SetName(row.label + (sub == 0 ? " -" : " +"));
                    button->SetRepeatsQuickPresses(true);
                    button->Show();
                    row.buttons.push_back(std::move(button));
                }
                row.value = std::make_unique<Tuvex::Static>();
                row.value->Create(this, Tuvex::Rect(control + kStepButtonWidth, y, valueWidth, kRowHeight), false);
                row.value->SetName(row.label);
                row.value->SetTextAlign(1);
                row.value->SetTextColorID(Tuvex::kColor_TextDefault);
                row.value->Show();
                break;
            }
            case RowKind::kChoice:
                caption(inner);
                for (std::size_t o = 0; o < row.options.size(); ++o) {
                    auto button = std::make_unique<Tuvex::TextButton>();
                    button->Create(this,
                                   Tuvex::Rect(kPopupMargin, y + int(o + 1) * (kRowHeight + kRowGap), inner, kRowHeight),
                                   Wide(row.options[o]), command + Tuvex::CommandID(o));
                    button->SetName(row.options[o]);
                    button->Show();
                    row.buttons.push_back(std::move(button));
                }
                break;
            case RowKind::kNote:
                row.caption = std::make_unique<Tuvex::Static>();
                row.caption->Create(this, Tuvex::Rect(kPopupMargin, y, inner, 2 * kRowHeight), false);
                row.caption->SetTextWrap(true);
                row.caption->SetString(row.note);
                row.caption->SetTextColorID(Tuvex::kColor_TextDefault);
                row.caption->Show();
                break;
        }
        y += RowHeight(row) + kRowGap;
    }
    // The controls were made without their values; this reads them for the first time.
    Refresh();
}

// When there is nothing left to show, the pop-up closes before the rows' callbacks are asked, as
// what they read may be gone.
void ContextualPopup::Refresh() {
    if (IsOpen() && mShowsSomething && !mShowsSomething()) {
        CloseLater();
        return;
    }
    for (Row& row : mRows) {
        if (row.slider && row.sliderValue) {
            const float value = row.sliderValue();
            // The slider is set from the callback, not from where it was dragged, so a value that
            // was limited or refused shows as it really is.
            row.slider->SetValue(value);
            if (row.value && row.sliderText) row.value->SetString(row.sliderText(value));
        }
        if (row.check && row.checked) row.check->SetCheck(row.checked());
        if (row.value && row.stepValue) row.value->SetString(row.stepValue());
        if (row.kind == RowKind::kChoice && row.chosen) {
            const int chosen = row.chosen();
            for (std::size_t o = 0; o < row.buttons.size() && o < row.options.size(); ++o) {
                row.buttons[o]->SetSelected(int(o) == chosen);
                // The text is written anew for all the options, which also takes the tick off the
                // one chosen before.
                row.buttons[o]->SetText((int(o) == chosen ? u"\u2713 " : u"") + Wide(row.options[o]));
            }
        }
    }
    if (IsCreated()) Invalidate();
}

// Does nothing once the window is destroyed, so the on-close callback runs once per showing. The
// keys are handed back only when no other view has taken them meanwhile. The callback comes last,
// when the window is already gone.
void ContextualPopup::Close() {
    if (!IsCreated()) return;
    Destroy();
    // The keys go back to the view that had them.
    if (Tuvex::ViewBase* before = mFocusBefore.Get(); before && before->IsCreated() && !Tuvex::ViewBase::GetFocusedView())
        before->SetFocus();
    mFocusBefore = {};
    if (mOnClose) mOnClose();
}

// Used from the handlers of the pop-up's own controls, where destroying the window at once would
// take away the control still at work. The weak reference covers a pop-up deleted before the call
// runs, and the test of IsShown spares one that has been shown again in between.
void ContextualPopup::CloseLater() {
    Show(false);
    qelcore::threads::AsyncCallFromMainThread([self = Tuvex::WeakRef<ContextualPopup>(this)] {
        if (ContextualPopup* popup = self.Get(); popup && !popup->IsShown()) popup->Close();
    });
}

void ContextualPopup::RunRow(std::size_t index, int sub) {
    if (index >= mRows.size()) return;
    Row& row = mRows[index];
    switch (row.kind) {
        case RowKind::kButton:
            if (!row.act) return;
            if (row.closes) {
                // The edit may open a dialog, or end what the pop-up shows.
                const auto act = row.act;
                CloseLater();
                act();
                return;
            }
            row.act();
            break;
        case RowKind::kStepper:
            if (row.step) row.step(sub == 0 ? -1 : 1);
            break;
        case RowKind::kChoice:
            // A row's block of commands can be larger than its list of options, so a place past
            // the last option is ignored.
            if (row.pick && sub >= 0 && std::size_t(sub) < row.options.size()) row.pick(sub);
            break;
        // Sliders and check boxes come through ListenToMessage instead, and a note has nothing to
        // run.
        default: return;
    }
    Refresh();
}

bool ContextualPopup::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id == kCloseCommandID) {
        CloseLater();
        return true;
    }
    // Undoes the numbering of MakeControls: the base plus one stride plus 1 gives row 1, place 1,
    // which for a stepper is its "+". With three rows, the base plus three strides is past the end
    // and goes to the base class.
    if (id >= kRowCommandBase && id < kRowCommandBase + Tuvex::CommandID(mRows.size()) * kRowCommandStride) {
        const Tuvex::CommandID offset = id - kRowCommandBase;
        RunRow(std::size_t(offset / kRowCommandStride), int(offset % kRowCommandStride));
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

void ContextualPopup::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* slid = message.As<Tuvex::FloatSliderControlChangedMessage>()) {
        // The id is the row's index; a negative one is turned away before the cast, which would
        // make it a huge number. Refresh follows the callback, so other rows that depend on this
        // value change with it.
        if (slid->id < 0 || std::size_t(slid->id) >= mRows.size()) return;
        if (const Row& row = mRows[std::size_t(slid->id)]; row.setSlider) row.setSlider(slid->value);
        Refresh();
    } else if (const auto* ticked = message.As<Tuvex::CheckBoxControlChangedMessage>()) {
        if (ticked->id < 0 || std::size_t(ticked->id) >= mRows.size()) return;
        if (const Row& row = mRows[std::size_t(ticked->id)]; row.setCheck) row.setCheck(ticked->state);
        Refresh();
    }
}

// The desktop's close request (the window's close box, Alt+F4) is its x.
void ContextualPopup::OnClose() { CloseLater(); }

bool ContextualPopup::KeyDownSelf(int virtualKey, Tuvex::KeyModifiers, bool) {
    if (virtualKey != Tuvex::VK::kEscape) return false;
    CloseLater();
    return true;
}

// Draws the background, frame and title; the rows are child controls. At a scale of 1 the title is
// 250 - 24 - 20 = 206 wide and ends at 214, a margin short of the close button at 222. The blue
// strip is filled after the frame and covers its top edge.
void ContextualPopup::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
    dc.FrameRect(client, Tuvex::Color(20, 20, 20));
    dc.FillRect(Tuvex::Rect(0, 0, client.width, PopupScaled(3)), Tuvex::ColorManager::GetColor(Tuvex::kColor_Blue));
    dc.DrawString(PopupFont(),
                  Tuvex::Rect(kPopupMargin, 0, client.width - 3 * kPopupMargin - kCloseSize, kTitleHeight), mTitle,
                  Tuvex::ColorManager::GetColor(Tuvex::kColor_TextDefault), Tuvex::Align::kLeft,
                  Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kEllipsisEnd);
}

}  // namespace ContextualBay
