/*
 * Builds a themed push button in one call. Title, alignment and the normal, rollover and disabled
 * pieces go into an Info before creation; the pressed pieces, text colours and shadow are set on
 * the finished button. The caller owns the button object and must keep it for as long as the
 * window uses it.
 */
#include "TextButton.h"

#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"

namespace KitPanel::internal {

namespace {

// Gives one piece's images in the order normal, rollover, disabled. The list goes by position, so
// swapping two Add calls would show one state's picture for another.
Tuvex::ImageList ButtonPieces(const char* normal, const char* rollover, const char* disabled) {
    Tuvex::ImageList list;
    list.Add(Tuvex::BitmapDB::Get(normal));
    list.Add(Tuvex::BitmapDB::Get(rollover));
    list.Add(Tuvex::BitmapDB::Get(disabled));
    return list;
}

}  // namespace

void CreateTextButton(Tuvex::ViewBase* parent, Tuvex::ThemeButton& button, const Tuvex::Rect& rect, int commandID,
                      const qelcore::utility::PlatformString& title) {
    // The three image lists start empty here and are supplied by SetBackgroundImages below.
    Tuvex::ThemeButton::Info info(nullptr, rect, commandID, {}, {}, {});
    info.SetTitle(title);
    info.SetTextAlign(1);
    info.SetBackgroundImages(
        ButtonPieces(Tuvex::kResTuvexButtonLeftBitmapN, Tuvex::kResTuvexButtonLeftBitmapR, Tuvex::kResTuvexButtonLeftBitmapD),
        ButtonPieces(Tuvex::kResTuvexButtonCenterBitmapN, Tuvex::kResTuvexButtonCenterBitmapR,
                     Tuvex::kResTuvexButtonCenterBitmapD),
        ButtonPieces(Tuvex::kResTuvexButtonRightBitmapN, Tuvex::kResTuvexButtonRightBitmapR,
                     Tuvex::kResTuvexButtonRightBitmapD));
    Tuvex::ThemeButton::CreateThemeButton(parent, button, info);
    button.SetSelectedBackgroundImages(Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonLeftBitmapS),
                                       Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonCenterBitmapS),
                                       Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonRightBitmapS));
    // No further switch to turn the pressed pieces on: this button draws them
    // from the moment they are given, which is all that switch would do.
    button.SetTextColors(Tuvex::kColor_Black, Tuvex::kColor_Black, Tuvex::kColor_Black);
    button.SetTextShadow(false, Tuvex::Color(10, 10, 10), Tuvex::Color(10, 10, 10), 1.0f, 1.0f, 90);
}

}  // namespace KitPanel::internal
