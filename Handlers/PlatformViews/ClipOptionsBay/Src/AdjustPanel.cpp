/*
 * Lets the user adjust the selected clip's picture through three sections, each with a tab per
 * setting and a row of preset thumbnails. The open section, and the setting remembered for it,
 * decide what is shown and which parameter a thumbnail writes through SetAdjustment. Changes of
 * section or setting end in Refresh, which reads the value from the clip again, so the panel keeps
 * no copy of it. The children are made in FinishCreateSelf, and Layout and Refresh do nothing
 * until the value line exists. Section buttons and thumbnails also report their use to the parent
 * view's guided marks.
 */
#include "ClipOptionsBay/AdjustPanel.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "ClipOptionsBay/AdjustPanelSettings.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "Dravo/Dravo.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"

#include "SelectedClip.h"

namespace ClipOptionsBay {

namespace {
// Cuts the fraction off: at a factor of 1.5 a row of 22 becomes 33 and a gap of 4 becomes 6. The
// constants below are worked out once at start-up, so a later change of the factor does not reach
// them.
int AdjustScaled(int length) { return static_cast<int>(length * Tuvex::GetViewScaleFactor()); }
const int kAdjustGap = AdjustScaled(4);
const int kAdjustRow = AdjustScaled(22);

// The section's value is the index into mSettings, mThumbnails, mRows and kSections alike.
std::size_t SectionIndex(AdjustSection section) { return static_cast<std::size_t>(section); }

// The fraction is cut towards zero, so 12.9 reads "+12" and -0.5 reads "0". Only the plus sign is
// added here, as to_string writes the minus itself.
std::u16string ValueLine(const AdjustSetting& setting, float value) {
    const int whole = static_cast<int>(value);
    return qelcore::utility::UTF8to16(std::string(setting.name) + ": " + (whole > 0 ? "+" : "") +
                                      std::to_string(whole));
}
}  // namespace

// The order must follow the values of AdjustSection, because Choose finds its entry by
// SectionIndex rather than by searching.
const std::array<AdjustPanel::Section, 3> AdjustPanel::kSections = {{
    {AdjustSection::kLighting, kControl_AdjustLighting, kCommand_AdjustLighting, kControl_LightingThumbnails},
    {AdjustSection::kColor, kControl_AdjustColor, kCommand_AdjustColor, kControl_ColorThumbnails},
    {AdjustSection::kTemperature, kControl_AdjustTemperature, kCommand_AdjustTemperature,
     kControl_TemperaturePresets},
}};

AdjustPanel::AdjustPanel() {
    SetName("AdjustPanel");
    // Each section starts at its first setting.
    for (const AdjustSetting& setting : AdjustSettings()) {
        // The first table entry of a section wins, since later ones find the slot filled. Every
        // section needs at least one entry, because GetSetting dereferences its slot without a
        // test.
        auto& chosen = mSettings[SectionIndex(setting.section)];
        if (!chosen) chosen = &setting;
    }
}

// Destroyed here because DestroySelf of this class can no longer be reached once the base
// destructor runs.
AdjustPanel::~AdjustPanel() {
    if (IsCreated()) Destroy();
}

void AdjustPanel::FinishCreateSelf(const Tuvex::Rect&) {
    const Tuvex::Rect empty;
    for (const Section& section : kSections) {
        auto button = std::make_unique<Tuvex::TextButton>();
        button->Create(this, empty, qelcore::utility::UTF8to16(section.button), section.command);
        button->SetName(section.button);
        button->Show();
        mSectionButtons.push_back(std::move(button));
        // The thumbnails are children of the row, so OpenSection shows or hides a whole set by its
        // row alone. The row itself is not shown yet.
        auto row = std::make_unique<Tuvex::SubView>();
        row->Create(this, empty);
        row->SetName(section.thumbnails);
        auto& thumbnails = mThumbnails[SectionIndex(section.section)];
        for (const float value : kAdjustThumbnailValues) {
            auto thumbnail = std::make_unique<AdjustThumbnail>();
            // The callback holds a bare pointer to the panel, which owns the thumbnails and
            // destroys them in DestroySelf.
            thumbnail->Create(row.get(), value, [this](float chosen) { Choose(chosen); });
            thumbnail->Show();
            thumbnails.push_back(std::move(thumbnail));
        }
        mRows[SectionIndex(section.section)] = std::move(row);
    }
    // One tab per table entry in table order: Layout and OpenSection pair mTabs[i] with
    // AdjustSettings()[i].
    for (const AdjustSetting& setting : AdjustSettings()) {
        auto tab = std::make_unique<Tuvex::TextButton>();
        tab->Create(this, empty, qelcore::utility::UTF8to16(setting.name), setting.command);
        tab->SetName(setting.name);
        mTabs.push_back(std::move(tab));
    }
    mAutoColor.Create(this, empty, qelcore::utility::UTF8to16(kControl_AutoColor), kCommand_AdjustAutoColor);
    mAutoColor.SetName(kControl_AutoColor);
    mValue.Create(this, empty, false);
    mValue.SetName(kControl_AdjustValue);
    mValue.SetTextColorID(Tuvex::kColor_TextDefault);
    mValue.Show();
    // Must come after mValue is created, as OpenSection otherwise stops before it shows a row and
    // its tabs.
    OpenSection(mSection);
}

void AdjustPanel::SetBoundsSelf(const Tuvex::Rect&) { Layout(); }

void AdjustPanel::Layout() {
    if (!mValue.IsCreated()) return;
    const Tuvex::Rect client = ClientRect();
    const int width = std::max(1, client.width);
    // Splits the width into equal columns with a gap between them. For 300 wide, 3 columns and a
    // gap of 4, each is (300 - 8) / 3 = 97, and the last starts at 202; the pixel left over stays
    // at the right edge.
    const auto columns = [&](std::size_t count, std::size_t index, int y, int height) {
        const int each = std::max(1, (width - int(count - 1) * kAdjustGap) / int(count));
        return Tuvex::Rect(int(index) * (each + kAdjustGap), y, each, height);
    };
    for (std::size_t i = 0; i < mSectionButtons.size(); ++i)
        mSectionButtons[i]->SetBounds(columns(mSectionButtons.size(), i, 0, kAdjustRow));
    const int tabsTop = kAdjustRow + kAdjustGap;
    const bool autoColor = mSection == AdjustSection::kColor;
    // Auto Color takes a column after the color section's own tabs: with four settings there the
    // count is 5 and the button gets index 4.
    std::size_t tabCount = autoColor ? 1 : 0;
    for (const AdjustSetting& setting : AdjustSettings()) tabCount += setting.section == mSection ? 1 : 0;
    std::size_t tab = 0;
    const auto settings = AdjustSettings();
    // Counting at least two columns keeps a lone tab to half the width.
    for (std::size_t i = 0; i < mTabs.size(); ++i)
        if (settings[i].section == mSection) mTabs[i]->SetBounds(columns(std::max<std::size_t>(tabCount, 2), tab++, tabsTop, kAdjustRow));
    if (autoColor) mAutoColor.SetBounds(columns(tabCount, tab, tabsTop, kAdjustRow));
    const int rowTop = tabsTop + kAdjustRow + kAdjustGap;
    // The thumbnails take what the other rows leave. At a factor of 1 and a height of 200, rowTop
    // is 52, the row gets 200 - 52 - 22 - 4 = 122 and the value line ends at 200. In a short panel
    // the row keeps its least height and the value line runs past the bottom.
    const int rowHeight = std::max(kAdjustRow, client.height - rowTop - kAdjustRow - kAdjustGap);
    for (std::size_t s = 0; s < mRows.size(); ++s) {
        mRows[s]->SetBounds(Tuvex::Rect(0, rowTop, width, rowHeight));
        const auto& thumbnails = mThumbnails[s];
        for (std::size_t i = 0; i < thumbnails.size(); ++i)
            thumbnails[i]->SetBounds(columns(thumbnails.size(), i, 0, rowHeight));
    }
    mValue.SetBounds(Tuvex::Rect(0, rowTop + rowHeight + kAdjustGap, width, kAdjustRow));
}

void AdjustPanel::DestroySelf() {
    // Thumbnails go before the rows that are their parents.
    for (auto& thumbnails : mThumbnails) {
        for (auto& thumbnail : thumbnails)
            if (thumbnail->IsCreated()) thumbnail->Destroy();
        thumbnails.clear();
    }
    for (auto& row : mRows)
        if (row && row->IsCreated()) row->Destroy();
    for (auto& button : mSectionButtons)
        if (button->IsCreated()) button->Destroy();
    for (auto& tab : mTabs)
        if (tab->IsCreated()) tab->Destroy();
    for (Tuvex::ViewBase* child : std::initializer_list<Tuvex::ViewBase*>{&mAutoColor, &mValue})
        if (child->IsCreated()) child->Destroy();
    mSectionButtons.clear();
    mTabs.clear();
}

const AdjustSetting& AdjustPanel::GetSetting() const { return *mSettings[SectionIndex(mSection)]; }

void AdjustPanel::OpenSection(AdjustSection section) {
    // Stored before the test, so a section opened ahead of creation is the one FinishCreateSelf
    // opens.
    mSection = section;
    if (!mValue.IsCreated()) return;
    for (std::size_t s = 0; s < mRows.size(); ++s) mRows[s]->Show(s == SectionIndex(section));
    const auto settings = AdjustSettings();
    for (std::size_t i = 0; i < mTabs.size(); ++i) mTabs[i]->Show(settings[i].section == section);
    mAutoColor.Show(section == AdjustSection::kColor);
    Layout();
    Refresh();
}

// The choice is kept per section, so coming back to a section shows the setting last used there.
void AdjustPanel::ChooseSetting(const AdjustSetting& setting) {
    mSettings[SectionIndex(setting.section)] = &setting;
    if (setting.section != mSection) OpenSection(setting.section);
    else Refresh();
}

void AdjustPanel::Refresh() {
    if (!mValue.IsCreated()) return;
    const AdjustSetting& setting = GetSetting();
    const auto clip = SelectedClip();
    const float value = AdjustmentValue(clip, setting);
    // A thumbnail is marked only when its value equals the clip's exactly; a value between the
    // presets marks none. Without a clip the value reads 0, and the test of clip keeps the
    // thumbnail for 0 unmarked.
    for (const auto& thumbnail : mThumbnails[SectionIndex(mSection)])
        thumbnail->Sample(setting, clip && thumbnail->GetValue() == value);
    mValue.SetString(clip ? ValueLine(setting, value) : u"Select a clip in the timeline to adjust it.");
    Invalidate();
}

// Only the names of thumbnail rows open a section; other names leave the panel as it is.
void AdjustPanel::RevealControl(std::string_view control) {
    for (const Section& section : kSections)
        if (control == section.thumbnails && section.section != mSection) OpenSection(section.section);
}

bool AdjustPanel::ObeyCommand(const Tuvex::Command& command) {
    for (const Section& section : kSections) {
        if (command.GetID() != section.command) continue;
        OpenSection(section.section);
        Used(section.button);
        return true;
    }
    for (const AdjustSetting& setting : AdjustSettings()) {
        if (command.GetID() != setting.command) continue;
        ChooseSetting(setting);
        return true;
    }
    // The command counts as obeyed even when there is no clip or the effect is already on it.
    if (command.GetID() == kCommand_AdjustAutoColor) {
        if (const auto clip = SelectedClip()) ApplyAutoColor(Dravo::GetActiveSequence(), clip);
        Refresh();
        return true;
    }
    return PanelBody::ObeyCommand(command);
}

void AdjustPanel::Choose(float value) {
    const auto clip = SelectedClip();
    // With no clip nothing is changed and nothing is reported as used.
    if (!clip) return;
    SetAdjustment(Dravo::GetActiveSequence(), clip, GetSetting(), value);
    Refresh();
    // The step waits for a choice, not for a change: the clip may have the
    // value already.
    Used(kSections[SectionIndex(mSection)].thumbnails);
}

// Does nothing when the panel sits in a parent other than a ClipOptionsView.
void AdjustPanel::Used(std::string_view control) {
    if (auto* view = dynamic_cast<ClipOptionsView*>(GetParent())) view->GetGuidedMarks().Marks().Use(control);
}

}  // namespace ClipOptionsBay
