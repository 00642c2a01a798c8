/*
 * Turns template files into title settings, and title settings into master clips.
 * ReadTitleTemplate loads a bounded file and hands its bytes to ParseTitleTemplate, which checks
 * size and XML shape before TinyXML builds a tree. Both ways of making a clip meet in
 * MakeTitleClip, which wraps the settings in a TitleSource and sets that as the media's source.
 * TemplateOf goes the other way and reads the settings back through the source's interfaces.
 */
#include <cstring>

#include <tinyxml.h>

#include "BE/ITitleFormat.h"
#include "BE/ITitleFreezeFrame.h"
#include "BE/IVideoClip.h"
#include "BE/MediaFactory.h"
#include "Captionsmith/TitleTemplates.h"
#include "Kasp/PathUtils.h"
#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/utility/UTF.h"
#include "qelcore/xml/XmlShape.h"

namespace Captionsmith {
namespace {

// Callers that don't want the reason pass null.
void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

// "#RRGGBB" (opaque) or "#AARRGGBB".
bool ParseColor(const char* text, std::uint32_t& out) {
    // Null is what TinyXML gives for a missing attribute, so an absent colour is refused here like
    // a malformed one.
    if (!text || text[0] != '#') return false;
    const std::size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        const char c = text[i];
        std::uint32_t digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        // Each digit adds four bits, so the eight digits allowed at most fill the 32 bits exactly
        // and nothing is shifted out.
        value = (value << 4) | digit;
    }
    // Six digits get full alpha: "#FFC83C" reads as 0x00FFC83C and becomes 0xFFFFC83C, while
    // "#C0101830" stays 0xC0101830. out is written only here, so a refused text leaves the
    // caller's colour alone.
    out = n == 6 ? (0xFF000000u | value) : value;
    return true;
}

// One object answers all the title interfaces from a single TitleTemplate, so whoever holds the
// media's source can query for just the part it needs. Nothing changes after construction; a
// restyled title needs a new source.
class TitleSource final
    : public qelcore::classref::UnknownImpl<BE::IMediaSource, BE::ITitleSource, BE::ITitleText, BE::ITitleFreezeFrame,
                                            BE::ITitleFormat> {
public:
    TitleSource(BE::PlatformString path, TitleTemplate title) : mPath(std::move(path)), mTitle(std::move(title)) {}
    BE::PlatformString GetPath() const override { return mPath; }
    BE::PlatformString GetText() const override { return mTitle.text; }
    std::uint32_t GetTextColor() const override { return mTitle.textColor; }
    std::uint32_t GetBackgroundColor() const override { return mTitle.backgroundColor; }
    bool HoldsFreezeFrame() const override { return mTitle.freezeFrame; }
    BE::PlatformString GetFontFamily() const override { return mTitle.font; }
    bool IsBold() const override { return mTitle.bold; }
    std::int32_t GetFontSize() const override { return mTitle.size; }
    BE::PlatformString GetAnimation() const override { return mTitle.animation; }

private:
    // Empty for a title made in memory.
    BE::PlatformString mPath;
    TitleTemplate mTitle;
};

}  // namespace

// Works on the interface alone, not on TitleSource, so it takes any ITitleText. A title that lacks
// one of the optional interfaces keeps TitleTemplate's defaults for those fields.
TitleTemplate TemplateOf(const BE::ITitleText& title) {
    TitleTemplate look;
    look.text = title.GetText();
    look.textColor = title.GetTextColor();
    look.backgroundColor = title.GetBackgroundColor();
    // Asking for an interface changes nothing of the title.
    auto* asked = const_cast<BE::ITitleText*>(&title);
    if (const auto held = qelcore::classref::QueryInterfaceRef<BE::ITitleFreezeFrame>(asked))
        look.freezeFrame = held->HoldsFreezeFrame();
    if (const auto format = qelcore::classref::QueryInterfaceRef<BE::ITitleFormat>(asked)) {
        look.font = format->GetFontFamily();
        look.bold = format->IsBold();
        look.size = format->GetFontSize();
        look.animation = format->GetAnimation();
    }
    return look;
}

// The checks run from cheap to costly: size, shape, embedded NUL, then the tree and its values.
// Each failure sets its own reason and returns before out is touched.
bool ParseTitleTemplate(std::string_view bytes, TitleTemplate& out, std::string* error) {
    if (bytes.size() > kMaxTemplateBytes) {
        SetError(error, "template too large");
        return false;
    }
    // Depth, node and attribute counts are bounded before TinyXML sees the text, so it never
    // builds a tree larger than these limits.
    const auto shape = qelcore::xml::CheckXmlShape(bytes, {.maxDepth = 4, .maxNodes = 64, .maxAttributesPerElement = 4});
    if (shape.status != qelcore::xml::XmlShapeStatus::OK) {
        SetError(error, "not a well-formed template");
        return false;
    }
    const std::string body(bytes.substr(shape.bodyOffset));
    // Parse takes a NUL-terminated string and would stop at an embedded NUL, accepting the part
    // before it and silently dropping the rest.
    if (body.find('\0') != std::string::npos) {
        SetError(error, "not a well-formed template");
        return false;
    }
    TiXmlDocument document;
    document.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    if (!root || root->ValueStr() != "Title") {
        SetError(error, "no Title element");
        return false;
    }
    // Filled apart from out, so a bad background found after a good text colour can't leave the
    // caller with a half-read template.
    TitleTemplate result;
    const TiXmlElement* text = root->FirstChildElement("Text");
    if (!text) {
        SetError(error, "no Text element");
        return false;
    }
    // GetText gives null for an empty Text element, which counts as an empty text and not as an
    // error. Only a missing element is refused.
    const char* content = text->GetText();
    // The file's limits count a broken sequence as one U+FFFD.
    result.text = qelcore::utility::UTF8to16Replacing(content ? content : "");
    // Counted in UTF-16 units after the conversion, so a character outside the basic plane takes
    // two of the 4096.
    if (result.text.size() > kMaxTemplateTextChars) {
        SetError(error, "text too long");
        return false;
    }
    // The colour is optional: without the attribute the text keeps the default white, but one that
    // is present must parse.
    if (const char* color = text->Attribute("color"); color && !ParseColor(color, result.textColor)) {
        SetError(error, "bad text colour");
        return false;
    }
    // The whole element is optional and leaves the background transparent when absent. Once it is
    // there its colour is required, since ParseColor refuses null.
    if (const TiXmlElement* background = root->FirstChildElement("Background")) {
        if (!ParseColor(background->Attribute("color"), result.backgroundColor)) {
            SetError(error, "bad background colour");
            return false;
        }
    }
    out = std::move(result);
    return true;
}

bool ReadTitleTemplate(const BE::PlatformString& path, TitleTemplate& out, std::string* error) {
    using qelcore::filesupport::OwnFile;
    // An empty path, or one with an embedded NUL that a C file call would cut short, is reported
    // as missing without trying to open anything.
    const std::string utf8 = qelcore::utility::UTF16to8(path);
    std::string bytes;
    // Opened as the editor opens every file it reads: a named pipe or a
    // device under a template's name is refused, never waited on.
    const OwnFile::Read read = utf8.empty() || utf8.find('\0') != std::string::npos
                                   ? OwnFile::Read::kMissing
                                   : OwnFile::ReadAll(utf8, kMaxTemplateBytes, bytes);
    switch (read) {
        case OwnFile::Read::kRead: return ParseTitleTemplate(bytes, out, error);
        case OwnFile::Read::kMissing:
        case OwnFile::Read::kNotRegular: SetError(error, "no such template file"); break;
        case OwnFile::Read::kTooLarge: SetError(error, "template too large"); break;
        case OwnFile::Read::kFailed: SetError(error, "cannot open the template"); break;
    }
    return false;
}

namespace {
BE::Ref<BE::IMasterClip> MakeTitleClip(TitleTemplate title, const BE::PlatformString& name,
                                       const BE::PlatformString& path, const BE::Ref<BE::IProjectSettings>& settings) {
    BE::MediaDescription d;
    d.name = name;
    d.path = path;
    d.content = BE::ContentType::kTitle;
    d.hasAudio = false;
    d.duration = qelmediatypes::kTime_OneSecond * 5;
    // Without settings, or without video settings in them, the description keeps its own default
    // frame and pixel aspect.
    if (auto video = settings ? settings->GetVideoSettings() : BE::Ref<BE::IVideoSettings>()) {
        const auto frame = video->GetFrameRect();
        d.width = frame.width;
        d.height = frame.height;
        d.pixelAspect = video->GetPixelAspectRatio();
    }
    // The settings move into the source, which from here on is where the title's text and look are
    // read from.
    d.source = BE::Ref<>(qelcore::classref::MakeRef<TitleSource>(path, std::move(title)));
    return BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(d)}, 0);
}
}  // namespace

BE::Ref<BE::IMasterClip> CreateTitleMasterClipFromTemplate(const BE::PlatformString& path,
                                                           const BE::Ref<BE::IProjectSettings>& settings) {
    TitleTemplate title;
    if (!ReadTitleTemplate(path, title)) return {};
    return MakeTitleClip(std::move(title), Kasp::PathUtils::GetFullFilePart(path), path, settings);
}

BE::Ref<BE::IMasterClip> CreateTitleMasterClip(const TitleTemplate& title, const BE::PlatformString& name,
                                               const BE::Ref<BE::IProjectSettings>& settings) {
    // A template held in memory hasn't been through ParseTitleTemplate, so the limit on the text
    // is applied here as well.
    if (title.text.size() > kMaxTemplateTextChars) return {};
    return MakeTitleClip(title, name, {}, settings);
}

namespace {
// The top byte is alpha: 0x00 leaves the picture fully visible behind the text, while Night's 0xC0
// (192 of 255) covers about three quarters of it.
constexpr TitleStyle kTitleStyles[] = {
    {"Gold", 0xFFFFC83Cu, 0x00000000u},
    {"Crimson", 0xFFE0303Au, 0x00000000u},
    {"Night", 0xFFFFFFFFu, 0xC0101830u},
    {"Mint", 0xFF5CE0B0u, 0x00000000u},
};
}  // namespace

// The span points at a constant table with static lifetime, so callers may keep it.
std::span<const TitleStyle> TitleStyles() { return kTitleStyles; }

}  // namespace Captionsmith
