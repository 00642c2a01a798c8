#pragma once
// The Titles & Text panel: title templates, each dragged onto a video track
// of the timeline (which takes it as any title of the panel: one undo step
// there), and text styles, each clicked to restyle the selected title (its
// text kept, its colours the style's: one undo step). Both are the editor's
// own, held in memory. A template dropped leaves its title selected, ready
// for a style.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "BE/ITitleFormat.h"
#include "BaySupport/DraggedItems.h"
#include "Captionsmith/TitleTemplates.h"
#include "ClipOptionsBay/DragTile.h"
#include "ClipOptionsBay/PanelBody.h"
#include "Tuvex/Static.h"

namespace ClipOptionsBay {

struct TitleTemplateItem {
    const char* name;  // the tile's text and control name
    const char16_t* text;
    std::uint32_t textColor;   // 0xAARRGGBB
    std::uint32_t background;  // 0xAARRGGBB
    const char16_t* font = BE::kDefaultTitleFont;
    bool bold = true;
};
// The titler's own styles: a title looks the same styled here or there.
using TitleStyleItem = Captionsmith::TitleStyle;

std::span<const TitleTemplateItem> TitleTemplateItems();
std::span<const TitleStyleItem> TitleStyleItems();

// The category the templates are listed under (its label's text and name).
inline constexpr char kTitleCategory[] = "General";
// The template and the style the guided steps point at.
inline constexpr char kTitleTemplateForSteps[] = "Default Text";
inline constexpr char kTitleStyleForSteps[] = "Gold";

// What a style click says (the panel's note).
inline constexpr char16_t kNoteSelectTitle[] = u"Select a title in the timeline, then click a style.";
inline constexpr char16_t kNoteStyleRefused[] = u"The style could not be applied to the selected title.";
// The panel's note, by its control name.
inline constexpr char kControl_TitlesNote[] = "TitlesNote";

class TitleStyleSwatch;

class TitlesPanel : public PanelBody {
public:
    TitlesPanel();
    ~TitlesPanel() override;
    Panel GetPanel() const override { return Panel::kTitles; }
    void Refresh() override;
    // The style of that name on the selected title; false (the note says
    // why) without a single selected title or when the edit is refused.
    bool ApplyStyle(const TitleStyleItem& style);

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    void Layout();
    void FillTemplateDrag(Tuvex::DataSource& source, const TitleTemplateItem& item);
    // A template taken: the title it placed becomes the selection.
    void TemplateDragEnded(std::int32_t taken);

    Tuvex::Static mTemplatesLabel;
    Tuvex::Static mStylesLabel;
    Tuvex::Static mNote;
    std::vector<std::unique_ptr<DragTile>> mTemplates;
    std::vector<std::unique_ptr<TitleStyleSwatch>> mStyles;
    // What a template drag carries, alive while the drag runs.
    BaySupport::ClipList mDragged;
};

}  // namespace ClipOptionsBay
