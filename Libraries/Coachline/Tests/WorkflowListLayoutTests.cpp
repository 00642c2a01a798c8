// How the guided-edit list panel lays itself out and draws: its preferred
// size, the centred row of category buttons, the columns and rows of cards
// and their scrolling, the cards' painting and mouse handling, and snapshots.
// Sizes are written with the library's scaled constants, so the cases hold
// at every view scale.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <string>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/LayoutSizes.h"
#include "CoachlineTestSupport.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/Theme.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/utility/UTF.h"

namespace {

using namespace GEW::LayoutSizes;
using coachline_test::InFrame;
using coachline_test::ListPanelScene;
using coachline_test::PixelAt;
using Tuvex::Color;
using Tuvex::Point;
using Tuvex::Rect;
using Tuvex::Testing::Desktop;
using Tuvex::Testing::DrawOpKind;
using Tuvex::Testing::EventDriver;

// Functions, not constants: the sizes are the library's, made when it starts.
int Pitch() { return kScaled290 + kScaled58; }     // card and column gap
int RowPitch() { return kScaled265 + kScaled55; }  // card and row gap
int Margins() { return 3 * kScaled7; }             // scroll bar, its margin, the gap before it

// The panel window's width for a list of width w (the list has a pixel of
// the panel on either side).
int PanelWidthFor(int listWidth) { return listWidth + 2; }

std::set<int> Columns(const GEW::WorkflowListWindow& window) {
    std::set<int> xs;
    for (const auto& card : window.GetListView().GetCards()) xs.insert(card->GetBounds().x);
    return xs;
}

class ListPanelLayout : public ListPanelScene {
protected:
    GEW::WorkflowListWindow& Open(int listWidth, int height, std::int32_t category) {
        auto& window = OpenPanel(Rect(20, 20, PanelWidthFor(listWidth), height)).GetWindow();
        window.ObeyCommand(Tuvex::Command(category));
        return window;
    }
    void Close() {
        panelRef->Destroy();
        panelRef.Reset();
    }
};

TEST_F(ListPanelLayout, PreferredSizeAddsTheFontHeightToTheScaledConstants) {
    auto& panel = MakePanel();
    const double scale = Tuvex::GetViewScaleFactor();
    const int height = static_cast<int>(double(kScaled575) + kLineHeight + scale * 24.0);
    EXPECT_EQ(panel.GetPreferredSize(), Tuvex::Extent(kScaled772, height));
    if (scale == 1.0) { EXPECT_EQ(panel.GetPreferredSize(), Tuvex::Extent(772, 613)); }
    if (scale == 1.5) { EXPECT_EQ(panel.GetPreferredSize(), Tuvex::Extent(1158, 912)); }
}

TEST_F(ListPanelLayout, CategoryButtonsTouchInACentredRow) {
    for (int width : {772, 1001, 300}) {
        SCOPED_TRACE(width);
        auto& window = OpenPanel(Rect(0, 0, width, 500)).GetWindow();
        const auto& categories = window.GetCategories();
        double total = 0;
        for (const auto& category : categories) total += double(category.name.size() * kAdvance) + 50.0;
        int x = static_cast<int>((width - total) * 0.5);
        for (const auto& category : categories) {
            const int buttonWidth = static_cast<int>(category.name.size() * kAdvance + 50);
            EXPECT_EQ(category.button->GetBounds(), Rect(x, 0, buttonWidth, kScaled40)) << category.categoryId;
            x += buttonWidth;
        }
        // A pixel of the panel on either side of the list, whether it was
        // placed by a resize or by choosing a category.
        const auto& list = window.GetListView();
        EXPECT_EQ(list.GetBounds(), Rect(1, kScaled40, width - 2, 500 - kScaled40 - 1));
        window.SetBounds(Rect(0, 0, width + 10, 600));
        EXPECT_EQ(list.GetBounds(), Rect(1, kScaled40, width + 8, 600 - kScaled40 - 1));
        window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
        EXPECT_EQ(window.GetListView().GetBounds(), Rect(1, kScaled40, width + 8, 600 - kScaled40 - 1));
        Close();
    }
}

// Each scaled length is truncated on its own before the sum is: with a
// line height that is not whole, the truncated 24·s can take a pixel off
// (at view scale 1.1: 632 + 14.7 + 26 gives 672 where 26.4 would give 673).
TEST_F(ListPanelLayout, PreferredHeightAddsTheTruncatedScaledLengths) {
    const Tuvex::GDIObjectID sizeFont(u"fonts.kasp.normal.etnlarge");
    Tuvex::Testing::SetFixedFontMetrics(sizeFont, kAdvance, 14.7);
    auto& panel = MakePanel();
    const int height = panel.GetPreferredSize().height;
    Tuvex::Testing::SetFixedFontMetrics(sizeFont, kAdvance, kLineHeight);
    EXPECT_EQ(height, static_cast<int>(double(kScaled575) + 14.7 + double(GEW::ScaledLength(24))));
    const double scale = Tuvex::GetViewScaleFactor();
    if (scale == 1.0) { EXPECT_EQ(height, 613); }
    if (std::abs(scale - 1.1) < 1e-6) { EXPECT_EQ(height, 672); }
    if (scale == 2.0) { EXPECT_EQ(height, 2 * 575 + 14 + 2 * 24); }
}

TEST_F(ListPanelLayout, ColumnsChangeExactlyAtMultiplesOfTheCardPitch) {
    const struct {
        int listWidth;
        std::size_t columns;
    } cases[] = {
        {Margins() + Pitch() - 1, 1}, {Margins() + Pitch(), 1},         {Margins() + 2 * Pitch() - 1, 1},
        {Margins() + 2 * Pitch(), 2}, {Margins() + 3 * Pitch() - 1, 2}, {Margins() + 3 * Pitch(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listWidth);
        auto& window = Open(c.listWidth, 700, GE::kCmdGECategoryFunEdits);
        const auto columns = Columns(window);
        ASSERT_EQ(columns.size(), c.columns);
        // The rows are centred between the left edge and the cards' right limit.
        const int right = c.listWidth - Margins();
        const int n = (right) / Pitch();
        const int margin = n > 0 ? (right - (n - 1) * kScaled58 - n * kScaled290) / 2 : 0;
        EXPECT_EQ(*columns.begin(), margin);
        EXPECT_EQ(window.GetListView().GetCards().front()->GetBounds().y, kScaled58);
        Close();
    }
}

TEST_F(ListPanelLayout, AListTooNarrowForACardKeepsOneColumnAtTheLeftEdge) {
    for (int listWidth : {0, 1, kScaled20, Margins(), Margins() + kScaled290}) {
        SCOPED_TRACE(listWidth);
        auto& window = Open(listWidth, 400, GE::kCmdGECategoryFunEdits);
        EXPECT_EQ(Columns(window), std::set<int>{0});
        const auto& cards = window.GetListView().GetCards();
        for (std::size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(cards[i]->GetBounds().y, kScaled58 + int(i) * RowPitch());
        Close();
    }
}

TEST_F(ListPanelLayout, TheScrollBarShowsOnlyWhenTheRowsAreTallerThanTheList) {
    const int listWidth = Margins() + 3 * Pitch();  // three columns
    const int height = 700;
    const int listHeight = height - kScaled40 - 1;
    const struct {
        std::int32_t category;
        int rowChanges;
    } cases[] = {
        {GE::kCmdGECategoryAudioAdjustments, 0}, {GE::kCmdGECategoryBasics, 1}, {GE::kCmdGECategoryFunEdits, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        auto& window = Open(listWidth, height, c.category);
        const auto& list = window.GetListView();
        EXPECT_EQ(list.GetContentHeight(), listHeight + c.rowChanges * RowPitch());
        EXPECT_EQ(list.GetScrollBar().IsShown(), c.rowChanges > 0);
        EXPECT_EQ(list.GetScrollBar().GetMaxPosition(), c.rowChanges * RowPitch());
        EXPECT_EQ(list.GetScrollBar().GetBounds(),
                  Rect(listWidth - 2 * kScaled7, kScaled7, kScaled7, listHeight - 2 * kScaled7));
        Close();
    }
}

TEST_F(ListPanelLayout, WheelAndScrollMessagesMoveTheCards) {
    auto& window = Open(Margins() + 2 * Pitch(), 700, GE::kCmdGECategoryFunEdits);
    const auto& list = window.GetListView();
    const auto& first = *list.GetCards().front();
    const Point inList = ScreenPoint(list, {5, 5});

    // At the top a wheel turn up is handled and changes nothing.
    EXPECT_TRUE(EventDriver::MouseWheel(inList, 1));
    EXPECT_EQ(list.GetScrollOffset(), 0);
    EXPECT_EQ(first.GetBounds().y, kScaled58);

    const int step = static_cast<int>(Tuvex::GetViewScaleFactor() * 20.0);
    EXPECT_TRUE(EventDriver::MouseWheel(inList, -2));
    EXPECT_EQ(list.GetScrollOffset(), 2 * step);
    EXPECT_EQ(first.GetBounds().y, kScaled58 - 2 * step);

    // Huge turns land at either end without overflowing.
    const int end = list.GetScrollBar().GetMaxPosition();
    EXPECT_TRUE(EventDriver::MouseWheel(inList, -1000000));
    EXPECT_EQ(list.GetScrollOffset(), end);
    EXPECT_TRUE(EventDriver::MouseWheel(inList, -1));
    EXPECT_EQ(list.GetScrollOffset(), end);
    EXPECT_TRUE(EventDriver::MouseWheel(inList, 1000000));
    EXPECT_EQ(list.GetScrollOffset(), 0);

    // The bar's own message (a drag of its thumb) lays the cards out again.
    qelcore::messaging::BroadcastMessage(list.GetScrollBar().GetStation(), Tuvex::ScrollVerticalMessage(37, 37));
    EXPECT_EQ(list.GetScrollOffset(), 37);
    EXPECT_EQ(first.GetBounds().y, kScaled58 - 37);
    EXPECT_EQ(list.GetCards()[2]->GetBounds().y, kScaled58 + RowPitch() - 37);
}

TEST_F(ListPanelLayout, AnEmptyListHasNoCardsAndNoScrollBar) {
    auto& window = Open(Margins() + 2 * Pitch(), 500, GE::kCmdGECategoryFunEdits);
    auto& list = window.GetListView();
    list.Destroy();
    list.SetEntries({});
    list.Create(&window, Rect(1, kScaled40, Margins() + 2 * Pitch(), 300));
    EXPECT_TRUE(list.GetCards().empty());
    EXPECT_EQ(list.GetContentHeight(), 300);
    EXPECT_FALSE(list.GetScrollBar().IsShown());
}

class ListPanelCards : public ListPanelScene {};

TEST_F(ListPanelCards, ACardDrawsItsPictureBandAndTexts) {
    auto& window = OpenPanel(Rect(30, 30, kScaled772, kScaled575 + kScaled40)).GetWindow();
    const auto& card = *Cards(window)[1];
    auto* frame = &window.GetFloatingWindow()->GetWindow();
    Tuvex::Testing::DrawRecorder recorder;
    Desktop::Get().SnapshotWindow(*frame);
    const Point origin = InFrame(card, {0, 0});
    const Tuvex::Extent picture = card.GetThumbnail().GetSize();

    bool background = false, band = false, image = false, title = false, description = false;
    for (const auto& op : recorder.Ops()) {
        if (op.kind == DrawOpKind::kFillRect && op.rect == Rect(origin.x, origin.y, kScaled290, kScaled265) &&
            op.color == Color(224, 223, 219))
            background = true;
        if (op.kind == DrawOpKind::kFillRect &&
            op.rect == Rect(origin.x, origin.y + kScaled175 - kScaled30, kScaled290, kScaled30) &&
            op.color == Color(0, 0, 0) && std::abs(op.opacity - 103.0f / 255.0f) < 1e-3f)
            band = true;
        if (op.kind == DrawOpKind::kImage &&
            op.rect == Rect(origin.x + (kScaled290 - picture.width) / 2, origin.y + (kScaled175 - picture.height) / 2,
                            picture.width, picture.height))
            image = true;
        if (op.kind == DrawOpKind::kString && op.text == card.GetTitle()) {
            title = op.color == Color(255, 255, 255);
            EXPECT_EQ(op.rect.x, origin.x + kScaled20 / 2);
            EXPECT_EQ(op.rect.y, origin.y + kScaled175 - kScaled30);
        }
        // The description's lines, at the text inset below the picture.
        if (op.kind == DrawOpKind::kString && op.color == Color(58, 58, 58) && op.rect.x == origin.x + kScaled20 / 2 &&
            op.rect.y >= origin.y + kScaled175 + kScaled20 / 2 && op.rect.y < origin.y + kScaled265)
            description = true;
    }
    EXPECT_TRUE(background);
    EXPECT_TRUE(band);
    EXPECT_TRUE(image);
    EXPECT_TRUE(title);
    EXPECT_TRUE(description);
}

TEST_F(ListPanelCards, HoverChangesTheBackgroundAndShowsTheArrow) {
    auto& window = OpenPanel(Rect(30, 30, kScaled772, kScaled575 + kScaled40)).GetWindow();
    auto& card = *Cards(window)[0];
    auto* frame = &window.GetFloatingWindow()->GetWindow();
    const Point below = InFrame(card, {kScaled20 / 4, kScaled265 - 3});  // ground left of the description
    EXPECT_EQ(PixelAt(Desktop::Get().SnapshotWindow(*frame), below), Color(224, 223, 219));
    EXPECT_FALSE(card.HandleSetCursor({5, 5}, Tuvex::kKeyModNone));

    EventDriver::MouseMove(ScreenPoint(card, {20, 20}));
    EXPECT_TRUE(card.IsHovered());
    Tuvex::Cursor::Set(Tuvex::Cursor::kHand);
    EXPECT_TRUE(card.HandleSetCursor({20, 20}, Tuvex::kKeyModNone));
    EXPECT_EQ(Tuvex::Cursor::GetCurrent(), Tuvex::Cursor::kOSArrow);
    EXPECT_EQ(PixelAt(Desktop::Get().SnapshotWindow(*frame), below), Color(217, 216, 219));

    // Off the card into the list's ground.
    EventDriver::MouseMove(ScreenPoint(window.GetListView(), {2, 2}));
    EXPECT_FALSE(card.IsHovered());
    EXPECT_EQ(PixelAt(Desktop::Get().SnapshotWindow(*frame), below), Color(224, 223, 219));
}

TEST_F(ListPanelCards, AClickOnACardStartsItsGuidedEditAndTheOverlayHidesThePanel) {
    auto& window = ToggleFromTitleBar(80);
    ASSERT_TRUE(manager->IsGuidedPanelShown());
    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    const auto& card = *Cards(window)[1];
    ASSERT_EQ(card.GetCommandId(), GE::kCmdGETimeRemapping);
    EventDriver::Click(ScreenPoint(card, {kScaled290 / 2, kScaled265 / 2}));
    EXPECT_TRUE(manager->IsActive());
    EXPECT_EQ(manager->GetWorkflowStepID(), GE::Steps::SloMo::kIntroduction);
    EXPECT_FALSE(manager->IsGuidedPanelShown());
    EXPECT_FALSE(window.GetFloatingWindow()->IsVisible());
    // The guided edit shows its first step (without a workspace, the introduction).
    EXPECT_EQ(manager->GetWorkflowStepName(), u"SloMoGEStep_Introduction");
}

// A press dragged off its card and let go on another starts nothing (a card
// acts only on the release of its own press), and the first card's light goes
// out with the press.
TEST_F(ListPanelCards, APressLetGoOnAnotherCardStartsNothingAndLeavesNoLight) {
    auto& window = ToggleFromTitleBar(80);
    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    const auto& from = *Cards(window)[0];
    const auto& to = *Cards(window)[1];
    const Point middle{kScaled290 / 2, kScaled265 / 2};
    EventDriver::MouseMove(ScreenPoint(from, middle));
    EventDriver::MouseDown(ScreenPoint(from, middle));
    ASSERT_TRUE(from.IsHovered());
    EventDriver::MouseMove(ScreenPoint(to, middle));
    EventDriver::MouseMove(ScreenPoint(to, {middle.x + 4, middle.y}));
    EventDriver::MouseUp(ScreenPoint(to, {middle.x + 4, middle.y}));
    EXPECT_FALSE(manager->IsActive());
    EXPECT_FALSE(from.IsHovered()) << "the card the press began on stays lit";
    EventDriver::MouseMove(ScreenPoint(to, middle));
    EXPECT_TRUE(to.IsHovered());
}

TEST_F(ListPanelCards, ACardWithoutItsPictureIsDrawnWithoutOne) {
    auto& window = OpenPanel(Rect(30, 30, 772, 613)).GetWindow();
    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryAudioAdjustments));  // one row, at the top
    GEW::WorkflowCardView card(&window.GetListView(), &window.GetListView());
    {
        qelcore::testing::ContractRecorder reports;  // an unknown picture name is reported once
        card.SetThumbnail(qelcore::utility::ImmutableString::CreateStatic("NoSuchCard.png"));
        EXPECT_GE(reports.Count(), 1u);
    }
    card.SetThumbnail({});
    EXPECT_FALSE(card.GetThumbnail().IsValid());
    card.SetTitle(u"Nothing to see");
    card.Create(&window.GetListView(), Rect(0, kScaled265 + kScaled58 + 5, kScaled290, kScaled265));
    card.Show(true);
    Tuvex::Testing::DrawRecorder recorder;
    Desktop::Get().SnapshotWindow(window.GetFloatingWindow()->GetWindow());
    const Rect cardArea(InFrame(card, {0, 0}), Tuvex::Extent(kScaled290, kScaled265));
    for (const auto& op : recorder.Ops(DrawOpKind::kImage)) EXPECT_FALSE(cardArea.Contains(op.rect.Origin()));
    EXPECT_FALSE(recorder.Ops(DrawOpKind::kImage).empty());  // the other cards' pictures
    card.Destroy();
}

// The words of a text with single blanks between them.
std::u16string Words(const std::u16string& text) {
    std::u16string words;
    for (const char16_t c : text) {
        const bool blank = c == u' ' || c == u'\n';
        if (!blank) words += c;
        else if (!words.empty() && words.back() != u' ') words += u' ';
    }
    if (!words.empty() && words.back() == u' ') words.pop_back();
    return words;
}

// Every card's texts show whole in the faces the user sees, at the view
// scale of the run: each line of its title fits the band's width in the face
// it is drawn in, and the description's lines lie within the card.
TEST_F(ListPanelCards, EveryCardsTitleAndDescriptionShowWhole) {
    Tuvex::Testing::EnableFixedFontMetrics(false);
    auto& window = OpenPanel(Rect(30, 30, kScaled772, kScaled575 + kScaled40)).GetWindow();
    for (const auto& category : window.GetCategories()) {
        window.ObeyCommand(Tuvex::Command(category.categoryId));
        for (const auto& card : Cards(window)) {
            SCOPED_TRACE(qelcore::utility::UTF16to8(card->GetTitle()));
            // Drawn alone, in its own coordinates, wherever the list has it.
            Tuvex::Testing::DrawRecorder recorder;
            Tuvex::DC dc(kScaled290, kScaled265, Tuvex::GetScaleFactor());
            card->PaintTree(dc, card->ClientRect());
            std::u16string title, description;
            for (const auto& op : recorder.Ops(DrawOpKind::kString)) {
                const bool inTitle = op.color == Color(255, 255, 255);
                (inTitle ? title : description) += (inTitle && !title.empty()) || (!inTitle && !description.empty())
                                                       ? u" " + op.text
                                                       : op.text;
                if (inTitle) {
                    EXPECT_LE(card->GetTitleFace().StringWidth(op.text), op.rect.width) << qelcore::utility::UTF16to8(op.text);
                    EXPECT_GE(op.rect.y, 0);
                    EXPECT_LE(op.rect.y + op.rect.height, kScaled175);
                }
                EXPECT_LE(op.rect.x + op.rect.width, kScaled290 - kScaled20 / 2);
                EXPECT_LE(op.rect.y + op.rect.height, kScaled265);
            }
            EXPECT_EQ(title, Words(card->GetTitle()));
            EXPECT_EQ(description, Words(card->GetDescription()));
        }
    }
    // The long title of Fun Edits, in a snapshot to look at.
    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    for (const auto& card : Cards(window))
        if (card->GetCommandId() == GE::kCmdGEMTFreezeFrame) {
            Tuvex::DC dc(kScaled290, kScaled265, Tuvex::GetScaleFactor());
            card->PaintTree(dc, card->ClientRect());
            dc.GetPixels().WritePNG(::testing::TempDir() + "listpanel-freeze-card-" +
                                    std::to_string(static_cast<int>(Tuvex::GetViewScaleFactor() * 100)) + ".png");
        }
}

// The panel as the user sees it, at the view scale of the run: Fun Edits
// with its nine cards and the scroll bar, a card hovered, and a category
// highlighted by the overlay.
TEST_F(ListPanelCards, Snapshots) {
    Tuvex::Testing::EnableFixedFontMetrics(false);  // the real faces, as the user sees them
    auto& panel = MakePanel();
    const Tuvex::Extent size = panel.GetPreferredSize();
    panel.Create(Rect(40, 40, size.width, size.height));
    panel.Show(true);
    auto& window = panel.GetWindow();
    auto& frame = window.GetFloatingWindow()->GetWindow();
    const std::string scale = std::to_string(static_cast<int>(Tuvex::GetViewScaleFactor() * 100));
    const auto write = [&](const std::string& name) {
        const std::string png = ::testing::TempDir() + "listpanel-" + name + "-" + scale + ".png";
        EXPECT_TRUE(Desktop::Get().WriteSnapshot(png, &frame));
        std::cout << "snapshot: " << png << "\n";
        return Desktop::Get().SnapshotWindow(frame);
    };
    const auto at = PixelAt;

    window.ObeyCommand(Tuvex::Command(GE::kCmdGECategoryFunEdits));
    ASSERT_EQ(Cards(window).size(), 9u);
    ASSERT_TRUE(window.GetListView().GetScrollBar().IsShown());
    const auto funEdits = write("funedits");
    const auto& list = window.GetListView();
    const auto& first = *Cards(window)[0];
    EXPECT_EQ(at(funEdits, InFrame(list, {2, 2})), Color(242, 242, 242));                // list ground
    EXPECT_EQ(at(funEdits, InFrame(first, {2, kScaled265 - 3})), Color(224, 223, 219));  // card ground
    EXPECT_EQ(at(funEdits, {0, kScaled40 + 10}), Color(46, 46, 46));                     // panel base edge
    EXPECT_EQ(at(funEdits, {2, 2}), Color(229, 229, 229));                               // button band
    const auto& selected = Button(window, GE::kCmdGECategoryFunEdits);
    EXPECT_EQ(at(funEdits, InFrame(selected, {3, 3})), Color(220, 230, 245));                        // selected ground
    EXPECT_EQ(at(funEdits, InFrame(selected, {0, 5})), Color(10, 10, 10));                           // its edge
    EXPECT_NE(at(funEdits, InFrame(list.GetScrollBar(), {kScaled7 / 2, 2})), Color(242, 242, 242));  // the bar

    EventDriver::MouseMove(ScreenPoint(first, {20, 20}));
    Desktop::Get().UpdateAll();
    const auto hovered = write("hovered");
    EXPECT_EQ(at(hovered, InFrame(first, {2, kScaled265 - 3})), Color(217, 216, 219));
    EXPECT_EQ(at(hovered, InFrame(*Cards(window)[1], {2, kScaled265 - 3})), Color(224, 223, 219));
    EventDriver::MouseMove(ScreenPoint(list, {2, 2}));

    panel.HighlightWorkflow(GE::kCmdGECategoryBasics, GE::kCmdGEGettingStarted, u"Start here");
    const auto highlighted = write("highlighted");
    const auto& basics = Button(window, GE::kCmdGECategoryBasics);
    EXPECT_EQ(at(highlighted, InFrame(basics, {3, 3})), Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight));
    EXPECT_EQ(at(highlighted, InFrame(selected, {3, 3})), Color(220, 230, 245));
}

}  // namespace
