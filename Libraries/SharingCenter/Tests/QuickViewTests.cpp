// The quick panel: the preset that follows the movie's width, the output
// rows, and its look.
#include "../Common/Layout.h"
#include "../quick/QuickSettingsView.h"
#include "ViewFixture.h"
#include "Tuvex/Color.h"

namespace view_test {
namespace {

using FastOut::QuickSettingsView;
using SharingCenter::U;

constexpr const char* kQuickID = "B20D539B-EF0E-43D4-AA07-30EA54D96651";

class QuickView : public ViewFixture {
protected:
    // Replaces the whole "Quick" list. Names carry the position (Q0, Q1 and so on), which tells
    // two presets of equal width apart, and heights are 16:9, so 1280 gives 720. Call it before
    // Create, since the tests read the chosen preset straight after that.
    void Presets(std::vector<int> widths) {
        auto& list = loader->byKey["Quick"];
        list.clear();
        for (std::size_t i = 0; i < widths.size(); ++i)
            list.push_back(Preset({"Q" + std::to_string(i), "MP4", "MPEG-4", widths[i], widths[i] * 9 / 16, 4000}));
    }
};

TEST_F(QuickView, ThePresetFollowsTheMoviesWidth) {
    struct Case {
        int movie;
        std::vector<int> presets;
        const char* chosen;
    };
    // The rows show that an exact width is not what counts: a 1280 movie takes the 1920 preset at
    // Q1 although Q2 is 1280 wide. Of two equal widths the later one wins (Q3). A 720 movie takes
    // 960, the widest below 1280, and falls back to Q0 when no preset is that narrow. An empty
    // list leaves no preset, compared here as an empty name.
    for (const Case& c : std::vector<Case>{{1920, {640, 1280, 1920, 1920}, "Q3"},
                                           {1280, {640, 1920, 1280}, "Q1"},
                                           {720, {640, 1280, 960}, "Q2"},
                                           {720, {1280, 1920}, "Q0"},
                                           {720, {}, ""}}) {
        UseMovie(10.0, c.movie, c.movie * 9 / 16);
        Presets(c.presets);
        QuickSettingsView view;
        Create(view, kQuickID, "Quick");
        const auto& preset = view.GetCurrentPreset();
        EXPECT_EQ(preset ? UTF16to8(preset->GetName()) : "", c.chosen) << c.movie;
        // Showing picks again for the movie of the moment.
        UseMovie(10.0, 640, 360);
        view.Show(true);
        // In the lists that pass this test the first preset is 640 wide, so a narrow choice
        // exists. The size check comes first because front() on an empty list is undefined, and
        // the current preset is null there.
        if (!c.presets.empty() && c.presets.front() < 1280) {
            EXPECT_LT(view.GetCurrentPreset()->GetFrameRect().width, 1280);
        }
    }
}

TEST_F(QuickView, OutputRowsAndTheHandsOffCommandsAndPresets) {
    Presets({1920});
    UseMovie(65.0);
    QuickSettingsView view;
    Create(view, kQuickID, "Quick");
    auto info = std::make_shared<SC::OutputInfo>();
    view.FillOutputInfo(info);
    EXPECT_EQ(info->leading, 1);
    EXPECT_FALSE(info->differsFromProject);
    // The estimate is the view's; the record's own size field is left alone.
    EXPECT_GT(view.GetFileSizeEstimate(), 0u);
    EXPECT_EQ(info->fileSizeEstimate, 0u);
    EXPECT_EQ(view.GetBackgroundColorID(), Tuvex::kColor_WindowBackground);
    EXPECT_EQ(info->frameWidth, 1920);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    Rows rows;
    for (const auto& [label, value] : info->rows) rows.emplace_back(UTF16to8(label), UTF16to8(value));
    // The size follows from the preset's 4000 and the 65 seconds: 260000 / 8 / 1024 is 31.738, cut
    // to 31.73. The vectors are compared whole, so the order of the rows counts as well.
    EXPECT_EQ(rows, (Rows{{"Resolution", "1920 x 1080"},
                          {"File Size", "31.73 MB"},
                          {"Duration", "1 Min, 5 Sec"},
                          {"File Extension", ".mp4"}}));
    // An empty movie has no estimate; a frame without width no resolution.
    UseMovie(0.0);
    loader->byKey["Quick"] = {Preset({"Z", "MP4", "MPEG-4", 0, 1080, 4000})};
    QuickSettingsView zero;
    Create(zero, kQuickID, "Quick");
    info = std::make_shared<SC::OutputInfo>();
    zero.FillOutputInfo(info);
    rows.clear();
    for (const auto& [label, value] : info->rows) rows.emplace_back(UTF16to8(label), UTF16to8(value));
    // The size and resolution rows are left out rather than shown as zero, but the duration row
    // stays and reads 0 Sec.
    EXPECT_EQ(rows, (Rows{{"Duration", "0 Sec"}, {"File Extension", ".mp4"}}));

    const auto before = view.GetCurrentPreset();
    view.SelectPreset(u"/anything.xml");
    // Pointers are compared, so even an equal preset loaded anew would fail.
    EXPECT_EQ(view.GetCurrentPreset().get(), before.get());
    for (int command : {1003, 1004, 0, 42}) EXPECT_TRUE(view.ObeyCommand(Tuvex::Command(command)));
    EXPECT_TRUE(view.BuildFlowData());
    // Without a movie the output cannot be described.
    Dravo::SetActiveSequence({});
    // Kept at the end because clearing the active sequence leaves nothing for the checks above to
    // work on.
    EXPECT_THROW(view.FillOutputInfo(std::make_shared<SC::OutputInfo>()), qelcore::classref::NullInterfaceException);
}

TEST_F(QuickView, SnapshotShowsTheIllustrationOnTheQuickBackground) {
    Presets({1920});
    QuickSettingsView view;
    Create(view, kQuickID, "Quick");
    view.Show(true);
    // The host places the panel, which measures the wrapped texts.
    view.SetBounds(qelcore::geom::Point{0, 0}, qelcore::geom::Extent{620, 300});
    Pump();
    Snapshot(view, "quick");
    // More than two font heights means that the text really wrapped at the width of 620.
    EXPECT_GT(view.GetInfoText().GetBounds().height, 2 * int(Tuvex::Font::GetFont(Tuvex::FontManager::GetFontID(2, 0)).FontHeight()));
    ASSERT_TRUE(view.GetIllustration().IsValid());
    const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(view);
    const Tuvex::Color background = Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.kasp.quickexportbackgroundcolor"));
    const Tuvex::Color corner = shot.At(2, 2);
    EXPECT_EQ(std::make_tuple(corner.red, corner.green, corner.blue), std::make_tuple(background.red, background.green, background.blue));
    // The illustration's centre lands at (s74, s39) plus half its size.
    const Tuvex::Extent size = view.GetIllustration().GetSize();
    const Tuvex::Color first = shot.At(U(74) + size.width / 2, U(39) + size.height / 2);
    EXPECT_NE(std::make_tuple(first.red, first.green, first.blue), std::make_tuple(background.red, background.green, background.blue));
    // Two pixels left of the illustration is still background. Together with the centre pixel this
    // catches an illustration drawn too far to the left.
    const Tuvex::Color before = shot.At(U(74) - 2, U(39) + 5);
    EXPECT_EQ(std::make_tuple(before.red, before.green, before.blue), std::make_tuple(background.red, background.green, background.blue));
    EXPECT_EQ(view.GetTitleText().GetBounds().y, U(62));
    for (const Tuvex::Static* text : {&view.GetTitleText(), &view.GetInfoText(), &view.GetNoteText()})
        EXPECT_GE(TextContrast(shot, text->GetBounds()), 4.5) << UTF16to8(text->GetString());
    // Each text is its own tool tip, so a text cut short can still be read.
    for (const Tuvex::Static* text : {&view.GetTitleText(), &view.GetInfoText(), &view.GetNoteText()}) {
        EXPECT_FALSE(text->GetString().empty());
        // The getters hand out const texts while the tool tip handler is called on a mutable one,
        // hence the cast.
        EXPECT_EQ(const_cast<Tuvex::Static*>(text)->HandleToolTipText({1, 1}), text->GetString());
    }
}

}  // namespace
}  // namespace view_test
