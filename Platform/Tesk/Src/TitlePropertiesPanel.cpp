#include "Tesk/TitlePropertiesPanel.h"

#include <string>

#include "Dravo/Stations.h"
#include "Dravo/Testing/CallLog.h"
#include "Tesk/TitlerMessages.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "qelcore/messaging/Messaging.h"

namespace Tesk {

TitlePropertiesPanel::TitlePropertiesPanel(Tuvex::ViewBase* parent, const qelcore::utility::PlatformString& title,
                                           TitlePanelMode mode, bool showAnimations,
                                           std::vector<qelcore::utility::PlatformString> animations, bool showStyles,
                                           std::vector<qelcore::utility::PlatformString> styles,
                                           BE::Ref<BE::IUndoStack> undoStack)
    : Tuvex::WindowImpl(parent), mTitle(title), mMode(mode), mShowAnimations(showAnimations),
      mAnimations(std::move(animations)), mShowStyles(showStyles), mStyles(std::move(styles)),
      mUndoStack(std::move(undoStack)) {}

TitlePropertiesPanel::~TitlePropertiesPanel() = default;

void TitlePropertiesPanel::UpdateText() {
    Dravo::Testing::RecordCall("TitlePropertiesPanel::UpdateText()");
    ++mUpdates;
    if (IsCreated()) Invalidate();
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
    const int line = static_cast<int>(font.FontHeight()) + 4;
    int y = client.y + 6;
    dc.DrawString(font, Tuvex::Rect(client.x + 8, y, client.width - 16, line), mTitle, Tuvex::Color(30, 30, 30));
    for (const auto* list : {&mAnimations, &mStyles}) {
        for (const auto& entry : *list) {
            y += line;
            dc.DrawString(font, Tuvex::Rect(client.x + 16, y, client.width - 24, line), entry, Tuvex::Color(80, 80, 80));
        }
    }
}

}  // namespace Tesk
