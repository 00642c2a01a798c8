#pragma once
// Title templates (".prtl" files, docs/title-template-format.md): a text and
// its colours. A template makes a title master clip at a project's frame.
// A title made in memory also carries how its text is set (font, weight,
// size) and the animation it comes on with (BE::ITitleFormat).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "BE/IMasterClip.h"
#include "BE/ITitleFormat.h"
#include "BE/IProject.h"
#include "BE/IVideoClip.h"

namespace Captionsmith {

struct TitleTemplate {
    BE::PlatformString text;
    std::uint32_t textColor = 0xFFFFFFFFu;        // 0xAARRGGBB
    std::uint32_t backgroundColor = 0x00000000u;  // transparent
    // The picture below, held at the title's first frame, is its background.
    bool freezeFrame = false;
    BE::PlatformString font = BE::kDefaultTitleFont;
    bool bold = true;
    std::int32_t size = BE::kDefaultTitleSize;  // % of the frame's height
    BE::PlatformString animation;           // Tesk::TitleAnimations(); empty: none
};

// A style of the titler's: the text colour and background a click on it
// gives the title (the text stays).
struct TitleStyle {
    const char* name;
    std::uint32_t textColor;   // 0xAARRGGBB
    std::uint32_t background;  // 0xAARRGGBB
};
// The titler's styles, in the order it offers them.
std::span<const TitleStyle> TitleStyles();

// The template a title's text shows, as a template (its text, colours,
// background and setting), to make the same title with something changed.
TitleTemplate TemplateOf(const BE::ITitleText& title);

inline constexpr std::size_t kMaxTemplateBytes = 64 * 1024;
inline constexpr std::size_t kMaxTemplateTextChars = 4096;

// Parses a template's text; false (error says why) for anything that is not
// one well-formed, bounded template.
bool ParseTitleTemplate(std::string_view bytes, TitleTemplate& out, std::string* error = nullptr);
// Reads and parses the file (a regular file of at most kMaxTemplateBytes).
bool ReadTitleTemplate(const BE::PlatformString& path, TitleTemplate& out, std::string* error = nullptr);

// A title master clip (content kTitle, no audio, five seconds) named after
// the file, at the settings' frame size and pixel aspect ratio (1920 x 1080
// square without video settings). Empty when the file is missing or not a
// template.
BE::Ref<BE::IMasterClip> CreateTitleMasterClipFromTemplate(const BE::PlatformString& path,
                                                           const BE::Ref<BE::IProjectSettings>& settings);
// The same clip for a template held in memory (the editor's own templates
// and a title restyled), named as given; it has no file.
BE::Ref<BE::IMasterClip> CreateTitleMasterClip(const TitleTemplate& title, const BE::PlatformString& name,
                                               const BE::Ref<BE::IProjectSettings>& settings);

}  // namespace Captionsmith
