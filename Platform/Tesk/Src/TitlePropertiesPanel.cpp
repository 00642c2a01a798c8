#include "Tesk/TitlePropertiesPanel.h"

#include <algorithm>
#include <string>

#include "Dravo/RichTitleTemplates.h"
#include "Dravo/Stations.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/ToolBEMessages.h"
#include "Tesk/TitlerMessages.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {
int PanelScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kPanelMargin = PanelScaled(8);
const int kFieldHeight = PanelScaled(24);
const int kStyleWidth = PanelScaled(72);
const int kStyleHeight = PanelScaled(26);

int LineHeight() {
    return static_cast<int>(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal")).FontHeight()) + 4;
}
}  // namespace

// The title's text: Enter hands it to the title; a line break has no place
// in a one-line title.
class TitlePropertiesPanel::TextField final : public Tuvex::EditControl {
public:
    explicit TextField(TitlePropertiesPanel& panel) : mPanel(panel) {}

protected:
    bool KeyDownSelf(int virtualKey, Tuvex::KeyModifiers mods, bool repeat) override {
        if (virtualKey == Tuvex::VK::kReturn) {
            mPanel.CommitText();
            return true;
        }
        return Tuvex::EditControl::KeyDownSelf(virtualKey, mods, repeat);
    }
    bool CharSelf(char16_t character) override {
        if (character == u'\r' || character == u'\n') return true;
        return Tuvex::EditControl::CharSelf(character);
    }

private:
    TitlePropertiesPanel& mPanel;
};

TitlePropertiesPanel::TitlePropertiesPanel(Tuvex::ViewBase* parent, const qelcore::utility::PlatformString& title,
                                           TitlePanelMode mode, bool showAnimations,
                                           std::vector<qelcore::utility::PlatformString> animations, bool showStyles,
                                           std::vector<qelcore::utility::PlatformString> styles,
                                           BE::Ref<BE::IUndoStack> undoStack)
    : Tuvex::WindowImpl(parent), mTitle(title), mMode(mode), mShowAnimations(showAnimations),
      mAnimations(std::move(animations)), mShowStyles(showStyles), mStyles(std::move(styles)),
      mUndoStack(std::move(undoStack)) {}

TitlePropertiesPanel::~TitlePropertiesPanel() {
    if (IsCreated()) Destroy();
}

void TitlePropertiesPanel::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) {
    mField = std::make_unique<TextField>(*this);
    mField->Create(this, Tuvex::Rect(), 0, 0, 0, false, 0);
    mField->SetName(kControl_TitleText);
    mField->SetText(Dravo::ToolBECommonInfo::Instance()->GetEditedTitleText());
    mField->Show();
    if (mShowStyles) {
        for (std::size_t i = 0; i < mStyles.size(); ++i) {
            auto button = std::make_unique<Tuvex::TextButton>();
            button->Create(this, Tuvex::Rect(), mStyles[i], kCommand_TitleStyle + Tuvex::CommandID(i));
            button->SetName(qelcore::utility::UTF16to8(mStyles[i]));
            button->Show();
            mStyleButtons.push_back(std::move(button));
        }
    }
    Layout();
    // The panel covers its tool's window: it shows with it.
    Show(true);
}

void TitlePropertiesPanel::DestroySelf() {
    for (auto& button : mStyleButtons)
        if (button->IsCreated()) button->Destroy();
    mStyleButtons.clear();
    if (mField && mField->IsCreated()) mField->Destroy();
    mField.reset();
}

void TitlePropertiesPanel::SetSizeSelf(int, int) { Layout(); }

void TitlePropertiesPanel::Layout() {
    if (!mField) return;
    const Tuvex::Rect client = ClientRect();
    const int width = std::max(1, client.width - 2 * kPanelMargin);
    int y = client.y + 6 + LineHeight();
    mField->SetBounds({client.x + kPanelMargin, y, width, kFieldHeight});
    y += kFieldHeight + kPanelMargin;
    int x = client.x + kPanelMargin;
    for (auto& button : mStyleButtons) {
        if (x > client.x + kPanelMargin && x + kStyleWidth > client.x + kPanelMargin + width) {
            x = client.x + kPanelMargin;
            y += kStyleHeight + PanelScaled(4);
        }
        button->SetBounds({x, y, kStyleWidth, kStyleHeight});
        x += kStyleWidth + PanelScaled(4);
    }
}

void TitlePropertiesPanel::UpdateText() {
    Dravo::Testing::RecordCall("TitlePropertiesPanel::UpdateText()");
    ++mUpdates;
    if (mField) mField->SetText(Dravo::ToolBECommonInfo::Instance()->GetEditedTitleText());
    if (IsCreated()) Invalidate();
}

qelcore::utility::PlatformString TitlePropertiesPanel::GetFieldText() const {
    return mField ? mField->GetText() : qelcore::utility::PlatformString();
}

void TitlePropertiesPanel::CommitText() {
    if (!mField) return;
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                         Dravo::TitlerTextAndStylePropertyChangedMessage(mField->GetText()));
}

bool TitlePropertiesPanel::ObeyCommand(const Tuvex::Command& command) {
    const Tuvex::CommandID id = command.GetID();
    if (id >= kCommand_TitleStyle && std::size_t(id - kCommand_TitleStyle) < mStyleButtons.size()) {
        qelcore::messaging::BroadcastMessage(Dravo::kStation_TitleActivation,
                                             Dravo::TitlerStyleClickedMessage(mStyles[std::size_t(id - kCommand_TitleStyle)]));
        return true;
    }
    return Tuvex::WindowImpl::ObeyCommand(command);
}

void TitlePropertiesPanel::SetCoachMarksState(std::uint32_t stepID) {
    Dravo::Testing::RecordCall("TitlePropertiesPanel::SetCoachMarksState(" + std::to_string(stepID) + ")");
    mSteps.push_back(stepID);
}

void TitlePropertiesPanel::AnnounceHeight(std::int32_t height) {
    qelcore::messaging::BroadcastMessage(Dravo::kStation_TitlerRightPanel, TitlerRightPanelHeightChanged(height));
}

void TitlePropertiesPanel::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::Color(245, 245, 245));
    const auto font = Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal"));
    const int line = LineHeight();
    int y = client.y + 6;
    dc.DrawString(font, Tuvex::Rect(client.x + 8, y, client.width - 16, line), mTitle, Tuvex::Color(30, 30, 30));
    // The animations are offered by name only: the titler here plays none.
    y = mStyleButtons.empty() ? (mField ? mField->GetBounds().y + mField->GetBounds().height + kPanelMargin : y + line)
                              : mStyleButtons.back()->GetBounds().y + kStyleHeight + kPanelMargin;
    if (mShowAnimations)
        for (const auto& entry : mAnimations) {
            dc.DrawString(font, Tuvex::Rect(client.x + 16, y, client.width - 24, line), entry, Tuvex::Color(80, 80, 80));
            y += line;
        }
}

}  // namespace Tesk
