/*
 * Gives the framework's shared pictures compile-time names and one look-up that turns a name into
 * a bitmap. A caller passes one of the constants to the look-up and gets a Bitmap by value, whose
 * copies share the encoded picture and its decoded pixels. The names are plain strings, so a
 * constant that matches no picture still compiles and shows up only at run time, as a report and
 * an empty bitmap.
 */
#pragma once
// The framework's shared pictures, by name.
#include "Tuvex/Bitmap.h"

namespace Tuvex {

// The suffix gives the state: _N normal, _S selected, _R rollover and _D dimmed or disabled. Not
// every picture has all four; this one has no _R.
inline constexpr const char* kHelpIconNormalBitmap = "TuvexHelpIcon_N.png";
inline constexpr const char* kHelpIconSelectedBitmap = "TuvexHelpIcon_S.png";
inline constexpr const char* kHelpIconDimmedBitmap = "TuvexHelpIcon_D.png";
inline constexpr const char* kMoreFlyoutNormalBitmap = "TuvexMoreFlyout_N.png";
inline constexpr const char* kResTuvexButtonLeftBitmapN = "TuvexButtonLeft_N.png";
inline constexpr const char* kResTuvexButtonLeftBitmapR = "TuvexButtonLeft_R.png";
inline constexpr const char* kResTuvexButtonLeftBitmapS = "TuvexButtonLeft_S.png";
inline constexpr const char* kResTuvexButtonLeftBitmapD = "TuvexButtonLeft_D.png";
inline constexpr const char* kResTuvexButtonCenterBitmapN = "TuvexButtonCenter_N.png";
inline constexpr const char* kResTuvexButtonCenterBitmapR = "TuvexButtonCenter_R.png";
inline constexpr const char* kResTuvexButtonCenterBitmapS = "TuvexButtonCenter_S.png";
inline constexpr const char* kResTuvexButtonCenterBitmapD = "TuvexButtonCenter_D.png";
inline constexpr const char* kResTuvexButtonRightBitmapN = "TuvexButtonRight_N.png";
inline constexpr const char* kResTuvexButtonRightBitmapR = "TuvexButtonRight_R.png";
inline constexpr const char* kResTuvexButtonRightBitmapS = "TuvexButtonRight_S.png";
inline constexpr const char* kResTuvexButtonRightBitmapD = "TuvexButtonRight_D.png";
inline constexpr const char* kResTuvexDropDownArrowNormalBitmap = "TuvexDropDownArrow_N.png";
inline constexpr const char* kResTuvexDropDownArrowRolloverBitmap = "TuvexDropDownArrow_R.png";
inline constexpr const char* kResTuvexDropDownArrowDisabledBitmap = "TuvexDropDownArrow_D.png";
inline constexpr const char* kResTuvexDropDownArrowSelectedBitmap = "TuvexDropDownArrow_S.png";
// Listed as _N, _R, _S, whereas ImageList::AddStates stores _N, _S, _R. In such a list index 1 is
// the pressed picture, not the rollover one.
inline constexpr const char* kSplitClipNormalImage = "TuvexSplitClip_N.png";
inline constexpr const char* kSplitClipRolloverImage = "TuvexSplitClip_R.png";
inline constexpr const char* kSplitClipSelectedImage = "TuvexSplitClip_S.png";
inline constexpr const char* kInvertedSplitClipNormalImage = "TuvexSplitClipInverted_N.png";
inline constexpr const char* kInvertedSplitClipRolloverImage = "TuvexSplitClipInverted_R.png";
inline constexpr const char* kInvertedSplitClipSelectedImage = "TuvexSplitClipInverted_S.png";

class BitmapDB {
public:
    // A picture of the framework's own collection; empty (and reported) when
    // there is none of that name.
    static Bitmap Get(const char* name);
};

}  // namespace Tuvex
