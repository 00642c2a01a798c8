#pragma once
// The source files the time bar's contract reports name: the class a check
// belongs to, so that a report reads the same whichever of this library's
// files now holds the check.
namespace Tuvex::timebar {

inline constexpr char kAppearanceFile[] = "Libraries/Widgetry/Src/TimeBarControlAppearance";
inline constexpr char kImplBaseFile[] = "Libraries/Widgetry/Src/TimeBarControlImplBase";

}  // namespace Tuvex::timebar
