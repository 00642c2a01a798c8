/*
 * Builds and updates the controls the settings views share: labels, drop-downs, two buttons, the
 * quality slider and the file size estimate. The view owns the control objects and passes them in;
 * the functions here create them in its window, dress them with pictures and colours and show
 * them. Positions come from the caller, with small distances scaled by U. The slider and the words
 * painted above it have to be given the same rectangle, since the slider is widened here and the
 * words are not.
 */
#include "PanelControls.h"

#include <string>

#include "Layout.h"
#include "ModuleHolder.h"
#include "OutputTexts.h"
#include "PanelTexts.h"
#include "Tesk/Resources.h"
#include "Tuvex/Application.h"
#include "Tuvex/BitmapDB.h"
#include "Tuvex/Color.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/ResourceCollection.h"

namespace SharingCenter {

void CreateLabel(Tuvex::Static& label, Tuvex::ViewBase* parent, const Tuvex::Rect& rect, const PlatformString& text,
                 const Tuvex::GDIObjectID& font, const Tuvex::GDIObjectID& color) {
    label.Create(parent, rect, false);
    label.SetString(text);
    label.SetFontID(font);
    label.SetTextAlign(0);
    label.SetTextColorID(color);
    // Shown last, so that text, font and colour are already set when the label appears.
    label.Show();
}

void CreateDropDown(Tuvex::OSWindow& view, Tuvex::ThemeCapsulePopupMenu& popup, const Tuvex::Rect& rect, int commandID,
                    const PlatformString& caption, const Tuvex::Font& measuringFont) {
    Tuvex::ThemeCapsulePopupMenu::PopupMenuInfo info(view.GetWindowHWND(), rect, commandID, {}, caption, caption);
    info.SetTitle(caption);
    info.SetTextAlign(0);
    // Centres one line of text: a height of 24 and a text height of 14 give an offset of 5. The
    // font serves for measuring here and is not handed to the popup, so it has to match the one
    // the popup draws with.
    info.SetTextOffset(0, (rect.height - TextHeight(measuringFont)) / 2);
    Tuvex::ThemeCapsulePopupMenu::CreateThemeCapsulePopupMenu(&view, popup, info);
    popup.SetCaption(caption);
    popup.SetBackgroundColorID(Tuvex::kColor_Base);
    Tuvex::ImageList left, right, centre;
    const Tuvex::ResourceCollection* shared = Tesk::GetResourceCollection();
    for (const char* name : {"E_DropDownboxL_N.png", "E_DropDownboxL_R.png", "E_DropDownboxL_S.png"})
        left.Add(Tuvex::Bitmap::LoadBitmapW(shared, std::string(name)));
    for (const char* name : {"E_DropDownboxR_N.png", "E_DropDownboxR_R.png", "E_DropDownboxR_S.png"})
        right.Add(Tuvex::Bitmap::LoadBitmapW(shared, std::string(name)));
    for (const char* name : {"E_DropDownboxC_N.png", "E_DropDownboxC_R.png", "E_DropDownboxC_S.png"})
        centre.Add(Tuvex::Bitmap::LoadBitmapW(shared, std::string(name)));
    // The centre list goes between the two ends here, although it is filled last above. The three
    // lists hold their pictures in the same N, R, S order, so that one index means the same state
    // in each piece.
    popup.SetImageLists(left, centre, right, 10, 10);
    // The text starts after the left end piece.
    popup.SetContentInset(10);
    // The arrows have four pictures, with the disabled one second, so their order does not match
    // the three-picture lists of the background.
    Tuvex::ImageList arrows;
    for (const char* name : {Tuvex::kResTuvexDropDownArrowNormalBitmap, Tuvex::kResTuvexDropDownArrowDisabledBitmap,
                             Tuvex::kResTuvexDropDownArrowRolloverBitmap, Tuvex::kResTuvexDropDownArrowSelectedBitmap})
        arrows.Add(Tuvex::BitmapDB::Get(name));
    popup.SetDropDownArrowImages(arrows);
    popup.SetTextColor(Tuvex::kColor_Black);
    popup.AlwaysShowBackgroundImage(true);
    // Scaled and cut to whole pixels: at a view scale of 1.5 this is 7, not 7.5.
    popup.SetDropDownRightOffset(U(5));
    popup.Show();
}

void CreateAdvancedButton(Tuvex::OSWindow& view, Tuvex::ThemeButton& button, const Tuvex::Rect& rect,
                          const PlatformString& title, const Tuvex::Font& titleFont) {
    Tuvex::ThemeButton::Info info(view.GetWindowHWND(), rect, 103, {}, title, title);
    info.SetTitle(title);
    info.SetTextAlign(1);
    // The added 1 rounds an odd remainder up: a height of 25 and a text height of 14 give 6, where
    // the drop-down's formula gives 5. With an even remainder both agree.
    info.SetTextOffset(0, (rect.height - TextHeight(titleFont) + 1) / 2);
    Tuvex::ImageList left, centre, right;
    for (const char* name :
         {Tuvex::kResTuvexButtonLeftBitmapN, Tuvex::kResTuvexButtonLeftBitmapR, Tuvex::kResTuvexButtonLeftBitmapD})
        left.Add(Tuvex::BitmapDB::Get(name));
    for (const char* name : {Tuvex::kResTuvexButtonCenterBitmapN, Tuvex::kResTuvexButtonCenterBitmapR,
                             Tuvex::kResTuvexButtonCenterBitmapD})
        centre.Add(Tuvex::BitmapDB::Get(name));
    for (const char* name :
         {Tuvex::kResTuvexButtonRightBitmapN, Tuvex::kResTuvexButtonRightBitmapR, Tuvex::kResTuvexButtonRightBitmapD})
        right.Add(Tuvex::BitmapDB::Get(name));
    info.SetBackgroundImages(left, centre, right);
    // The button's own command id is read before creation and put back afterwards, so it ends up
    // with the id it came with and not the 103 in the info. A caller must therefore set the
    // command before calling this.
    const int command = button.GetCommandID();
    Tuvex::ThemeButton::CreateThemeButton(&view, button, info);
    button.SetCommandID(command);
    button.SetBackgroundColorID(Tuvex::kColor_Base);
    // Light on the button's dark pieces: black on them reads at about 2:1.
    button.SetTextColor(Tuvex::kColor_White);
    button.SetSelectedBackgroundImages(Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonLeftBitmapS),
                                       Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonCenterBitmapS),
                                       Tuvex::BitmapDB::Get(Tuvex::kResTuvexButtonRightBitmapS));
    button.Show();
    button.Enable(true);
}

void CreateDeleteButton(Tuvex::OSWindow& view, Tuvex::ThemeButton& button, const Tuvex::Rect& rect,
                        const PlatformString& title) {
    // The holder is empty outside the library's load, so the module is tested before its resources
    // are asked for.
    const auto& module = GetModuleHolder();
    const Tuvex::ResourceCollection* own = module ? module->GetResourceCollection() : nullptr;
    const Tuvex::Bitmap bin = Tuvex::Bitmap::LoadBitmapW(own, std::string("E_Delete_Sm_N.png"));
    // One picture serves the first two states, and the third is a dimmed copy made from it at run
    // time, so a new bin picture needs only one resource.
    Tuvex::ThemeButton::Info info(view.GetWindowHWND(), rect, 104,
                                  Tuvex::ThemeButton::Bitmaps(bin, bin, Tuvex::Bitmap::GetDimmedBitmap(bin)), title,
                                  title);
    info.SetRequestsFocus(false);
    // As with the advanced button, the id set by the caller outlives creation and replaces the
    // 104.
    const int command = button.GetCommandID();
    Tuvex::ThemeButton::CreateThemeButton(&view, button, info);
    button.SetCommandID(command);
    button.SetBackgroundColorID(Tuvex::kColor_Base);
    button.Show();
    // Starts disabled, unlike the advanced button; the caller enables it when there is something
    // to delete.
    button.Enable(false);
}

void CreateQualitySlider(Tuvex::ViewBase* view, Tuvex::FloatSliderControl& slider, Tuvex::Static& caption,
                         const Tuvex::Rect& captionRect, const Tuvex::Rect& sliderRect) {
    CreateLabel(caption, view, captionRect, Localize(Texts::kQuality), Tuvex::FontManager::GetFontID(1, 2),
                PageTextColor());
    slider.SetStepCount(3, true);
    // Expects the plain rectangle and widens it itself; one widened beforehand would grow twice
    // and no longer line up with the painted words.
    slider.Create(view, WidenedSliderRect(sliderRect));
    slider.SetBackgroundColorID(Tuvex::kColor_Base);
    slider.Show();
    // The range is set before the value, so that 1, the lowest quality, lies within it. The caller
    // sets another quality after this call.
    slider.SetMinimumValue(1.0f);
    slider.SetMaximumValue(3.0f);
    slider.SetValue(1.0f);
}

Tuvex::Rect WidenedSliderRect(const Tuvex::Rect& sliderRect) {
    // Both ends move out by the same amount and the middle stays: at scale 1, x 100 and width 200
    // become x 87 and width 226. Doubling U(13) rather than taking U(26) keeps the sides equal
    // after truncation: at scale 1.5 that is 38, not 39.
    return Tuvex::Rect(sliderRect.x - U(13), sliderRect.y, sliderRect.width + 2 * U(13), sliderRect.height);
}

// The words are painted into the view and are no controls, so a change of the enabled state shows
// only when the view paints again.
void DrawQualityMarks(Tuvex::DC& dc, const Tuvex::Font& font, const Tuvex::Rect& sliderRect, bool enabled) {
    const Tuvex::Color color =
        Tuvex::ColorManager::GetColor(enabled ? PageTextColor() : Tuvex::kColor_TextDisabled);
    const PlatformString low = Localize(Texts::kLow);
    const PlatformString high = Localize(Texts::kHigh);
    const int h = TextHeight(font);
    const int lw = TextWidth(font, low);
    const int hw = TextWidth(font, high);
    const Tuvex::Rect& s = sliderRect;
    dc.DrawString(font, Tuvex::Rect(s.x, s.y - h, lw, h), low, color, Tuvex::Align::kLeft,
                  Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone);
    // Set back by its own width so that it ends at the slider's plain right edge: with x 100,
    // width 200 and a word 30 wide it runs from 270 to 300.
    dc.DrawString(font, Tuvex::Rect(s.x + s.width - hw, s.y - h, hw, h), high, color, Tuvex::Align::kLeft,
                  Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kNone);
}

void ShowFileSizeEstimate(Tuvex::Static& caption, Tuvex::Static& value, Tuvex::Rect& valueRect, std::uint64_t kilobits,
                          const Tuvex::Font& font, int padding) {
    // Zero stands for no estimate: both labels go, and valueRect keeps its last width.
    if (kilobits == 0) {
        caption.Hide();
        value.Hide();
        return;
    }
    caption.Show();
    value.Show();
    // 8192 kilobits are 1048576 bytes, exactly on the boundary, and read "1024 KB"; 16384 read "2
    // MB".
    const PlatformString text = FormatFileSizeText(float(kilobits));
    value.SetString(text);
    // The new width is written back to the caller's rectangle even when the label does not exist
    // yet, so a later creation can use it.
    valueRect.width = TextWidth(font, text) + padding;
    if (value.IsCreated()) value.SetBounds(valueRect);
}

bool AutomationEnabled() {
    // Without an application object the answer is no, here and in InSpecialMode.
    const Tuvex::Application* app = Tuvex::Application::Instance();
    return app && app->IsAutomationEnabled();
}

bool InSpecialMode() {
    const Tuvex::Application* app = Tuvex::Application::Instance();
    return app && (app->IsInTalecutMode() || app->IsInTilecastMode());
}

}  // namespace SharingCenter
