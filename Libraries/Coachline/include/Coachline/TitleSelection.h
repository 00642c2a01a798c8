#pragma once
// The title test of the steps that end a title's editing: the description
// the user reads (and whether Back is offered) follows whether the active
// sequence's selection holds exactly one video item, a title. The
// storyboard repeats the test whenever its selection changes; it cannot link
// this library, so it keeps the same keys in its own table.
#include <cstdint>
#include <optional>

namespace GEW {

// The step's texts as "$$$/Key=Default".
struct TitleSelectionTexts {
    const char* heading;
    const char* titleSelected;
    const char* otherwise;
};

// Exactly one video item is selected and it is a title: a motion title, or
// a title of the Titles panel (this editor's titles, which the titler edits
// and the monitor moves and sizes); unknown without an active sequence (a
// contract report).
std::optional<bool> IsSingleTitleSelected();

// Shows the heading, step number, picture and Next (on), then the
// description and Back the selection calls for. Without an active sequence
// only the report: the step shows nothing and the edit can still be closed.
// Answers whether anything was shown.
bool ShowTitleSelectionStep(std::uint32_t step, const TitleSelectionTexts& texts, const char* picture);

}  // namespace GEW
