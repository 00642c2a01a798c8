#pragma once
// The current UI language as a locale tag ("en_US"; at start CW_UI_LANGUAGE
// when it holds a tag).
#include "qelcore/utility/PlatformString.h"

namespace Kasp {

qelcore::utility::PlatformString GetLanguageString();
// Sets the language the platform reports (configuration and tests).
void SetLanguageString(const qelcore::utility::PlatformString& language);

}  // namespace Kasp

namespace Kasp {

// Primary language ids, as the Windows language ids number them.
using LanguageID = unsigned short;
inline constexpr LanguageID kLanguage_Neutral = 0x00;
inline constexpr LanguageID kLanguage_German = 0x07;
inline constexpr LanguageID kLanguage_English = 0x09;
inline constexpr LanguageID kLanguage_Spanish = 0x0a;
inline constexpr LanguageID kLanguage_French = 0x0c;
inline constexpr LanguageID kLanguage_Italian = 0x10;
inline constexpr LanguageID kLanguage_Japanese = 0x11;

// The primary language of the UI language (from its tag's language part);
// kLanguage_Neutral for one not in the list.
LanguageID GetPrimaryLanguageID();

}  // namespace Kasp
