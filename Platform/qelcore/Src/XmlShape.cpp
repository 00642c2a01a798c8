/*
 * Checks in one forward pass that a text keeps to a narrow subset of XML and within given limits,
 * without building a tree. The whole text is first checked as UTF-8; then a byte order mark and an
 * XML declaration are stepped over and the offset of the body is noted. The main loop takes one
 * text run, comment or tag at a time and keeps the names of open elements on a stack. The first
 * problem ends the scan with its status.
 */
#include "qelcore/xml/XmlShape.h"

#include <vector>

namespace qelcore::xml {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// Every '&' in a text run or an attribute value starts one of the five
// predefined references or a character reference to a character other than
// NUL, a surrogate, U+FFFE or U+FFFF (control characters are accepted: the
// writer of earlier versions stored them that way). Anything else would be
// kept or dropped silently by the parser.
bool ReferencesAreDefined(std::string_view run) {
    for (std::size_t amp = run.find('&'); amp != std::string_view::npos; amp = run.find('&', amp + 1)) {
        const std::size_t semicolon = run.find(';', amp + 1);
        // The longest form accepted below, "#x" and eight digits, puts the semicolon 11 past the
        // ampersand, so this bound refuses nothing that the later checks would take.
        if (semicolon == std::string_view::npos || semicolon - amp > 12) return false;
        const std::string_view name = run.substr(amp + 1, semicolon - amp - 1);
        if (name == "lt" || name == "gt" || name == "amp" || name == "quot" || name == "apos") continue;
        if (name.size() < 2 || name[0] != '#') return false;
        // Only a small x marks hexadecimal. In "&#X41;" the X is read as a decimal digit and
        // refused.
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Leading zeros count towards the eight digits.
        if (digits.empty() || digits.size() > 8) return false;
        char32_t value = 0;
        for (const char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) return false;
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
            // Tested after each digit, so the value cannot overflow: it is at most 0x10FFFF before
            // the next multiplication by 16.
            if (value > 0x10FFFF) return false;
        }
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF) return false;
    }
    return true;
}

// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool IsValidUTF8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms, and F5 and up would pass U+10FFFF. They get
        // length 0, as does a continuation byte with no lead.
        const std::size_t length = b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        char32_t cp = b0 & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // E0 80 80 gives 0 and ED A0 80 gives 0xD800; both are refused. Two-byte forms need no
        // such test, because a lead of C2 or more already gives at least 0x80.
        if (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        if (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
        i += length;
    }
    return true;
}

// Holds a view of the text, which must outlive the scanner. Run does not reset the position, so
// one scanner serves for one scan.
class Scanner {
public:
    Scanner(std::string_view text, const XmlShapeLimits& limits) : mText(text), mLimits(limits) {}

    XmlShape Run() {
        XmlShape shape;
        // The offset is set only once the start of the text has passed; on an earlier failure it
        // keeps its initial value.
        shape.status = Scan(shape.bodyOffset);
        return shape;
    }

private:
    // substr shortens the count at the end of the text but throws if mPos is past it, so mPos may
    // equal the size and never exceed it.
    bool StartsWith(std::string_view s) const { return mText.substr(mPos, s.size()) == s; }
    void SkipSpace() {
        while (mPos < mText.size() && IsSpace(mText[mPos])) ++mPos;
    }
    // Returns an empty view and leaves the position alone when no name starts here. Callers treat
    // that as malformed.
    std::string_view ReadName() {
        const std::size_t start = mPos;
        if (mPos >= mText.size() || !IsNameStart(mText[mPos])) return {};
        while (mPos < mText.size() && IsNameChar(mText[mPos])) ++mPos;
        return mText.substr(start, mPos - start);
    }
    // The character after a name must end it for the parser too (it takes
    // more characters into names than this pass does).
    bool NameEndsHere() const {
        return mPos < mText.size() && (IsSpace(mText[mPos]) || mText[mPos] == '/' || mText[mPos] == '>' ||
                                       mText[mPos] == '=');
    }

    XmlShapeStatus Scan(std::size_t& bodyOffset) {
        // The parser would take bytes that are no UTF-8 as they are.
        if (!IsValidUTF8(mText)) return XmlShapeStatus::Malformed;
        if (StartsWith("\xEF\xBB\xBF")) mPos += 3;
        SkipSpace();
        if (StartsWith("<?xml")) {
            const std::size_t end = mText.find("?>", mPos);
            if (end == std::string_view::npos) return XmlShapeStatus::Malformed;
            // Without this, a declaration missing its "?>" could swallow markup up to a later one,
            // for example inside an attribute value.
            for (std::size_t i = mPos + 5; i < end; ++i) {
                const char c = mText[i];
                if (c == '<' || c == '>' || c == '&') return XmlShapeStatus::Malformed;
            }
            mPos = end + 2;
        }
        // Counted from the start of the text, so it includes the byte order mark and the
        // declaration.
        bodyOffset = mPos;

        std::vector<std::string_view> open;
        bool rootDone = false;
        std::size_t nodes = 0;
        while (mPos < mText.size()) {
            const char c = mText[mPos];
            if (c != '<') {
                const std::size_t next = mText.find('<', mPos);
                const std::size_t end = next == std::string_view::npos ? mText.size() : next;
                bool blank = true;
                // White space between tags is neither a node nor an error outside the root. A run
                // with other characters counts as one node and needs an open element.
                for (std::size_t i = mPos; i < end; ++i) blank = blank && IsSpace(mText[i]);
                if (!ReferencesAreDefined(mText.substr(mPos, end - mPos))) return XmlShapeStatus::Malformed;
                if (!blank) {
                    if (open.empty()) return XmlShapeStatus::Malformed;
                    if (++nodes > mLimits.maxNodes) return XmlShapeStatus::TooManyNodes;
                }
                mPos = end;
                continue;
            }
            if (StartsWith("<!--")) {
                // The search starts after the opening four characters, so that "<!-->" does not
                // close itself.
                const std::size_t end = mText.find("-->", mPos + 4);
                if (end == std::string_view::npos) return XmlShapeStatus::Malformed;
                if (++nodes > mLimits.maxNodes) return XmlShapeStatus::TooManyNodes;
                mPos = end + 3;
                continue;
            }
            if (StartsWith("</")) {
                mPos += 2;
                const std::string_view name = ReadName();
                // Elements must close in reverse order of opening. The name needs no NameEndsHere
                // test, since only white space and '>' may follow it.
                if (name.empty() || open.empty() || name != open.back()) return XmlShapeStatus::Malformed;
                SkipSpace();
                if (mPos >= mText.size() || mText[mPos] != '>') return XmlShapeStatus::Malformed;
                ++mPos;
                open.pop_back();
                if (open.empty()) rootDone = true;
                continue;
            }
            // Processing instructions, declarations, CDATA: never written, refused.
            if (StartsWith("<?") || StartsWith("<!")) return XmlShapeStatus::Malformed;
            // A second root is refused here. Comments and white space after the root were handled
            // above and still pass.
            if (rootDone) return XmlShapeStatus::Malformed;
            ++mPos;
            const std::string_view name = ReadName();
            // NameEndsHere lets '=' through for attributes, but it cannot follow an element name.
            if (name.empty() || !NameEndsHere() || mText[mPos] == '=') return XmlShapeStatus::Malformed;
            if (++nodes > mLimits.maxNodes) return XmlShapeStatus::TooManyNodes;
            // The new element counts itself, even if it closes itself and is never pushed. With a
            // limit of 2, <a><b/></a> passes and a child within b is too deep.
            if (open.size() + 1 > mLimits.maxDepth) return XmlShapeStatus::TooDeep;
            std::size_t attributes = 0;
            for (;;) {
                SkipSpace();
                if (mPos >= mText.size()) return XmlShapeStatus::Malformed;
                if (mText[mPos] == '/') {
                    if (mPos + 1 >= mText.size() || mText[mPos + 1] != '>') return XmlShapeStatus::Malformed;
                    mPos += 2;
                    if (open.empty()) rootDone = true;
                    break;
                }
                if (mText[mPos] == '>') {
                    ++mPos;
                    open.push_back(name);
                    break;
                }
                // Too many attributes share the status for too many nodes.
                if (++attributes > mLimits.maxAttributesPerElement) return XmlShapeStatus::TooManyNodes;
                if (ReadName().empty() || !NameEndsHere()) return XmlShapeStatus::Malformed;
                SkipSpace();
                if (mPos >= mText.size() || mText[mPos] != '=') return XmlShapeStatus::Malformed;
                ++mPos;
                SkipSpace();
                if (mPos >= mText.size() || (mText[mPos] != '"' && mText[mPos] != '\'')) return XmlShapeStatus::Malformed;
                const char quote = mText[mPos++];
                // The value ends at the same kind of quote that opened it, so the other quote and
                // '>' may stand inside.
                const std::size_t end = mText.find(quote, mPos);
                if (end == std::string_view::npos) return XmlShapeStatus::Malformed;
                for (std::size_t i = mPos; i < end; ++i) {
                    if (mText[i] == '<') return XmlShapeStatus::Malformed;
                }
                if (!ReferencesAreDefined(mText.substr(mPos, end - mPos))) return XmlShapeStatus::Malformed;
                mPos = end + 1;
            }
        }
        if (!open.empty()) return XmlShapeStatus::Malformed;
        // A text with no element, even an empty one, passes only when the limits do not require a
        // root.
        return rootDone || !mLimits.rootRequired ? XmlShapeStatus::OK : XmlShapeStatus::Malformed;
    }

    std::string_view mText;
    XmlShapeLimits mLimits;
    std::size_t mPos = 0;
};

}  // namespace

XmlShape CheckXmlShape(std::string_view text, const XmlShapeLimits& limits) { return Scanner(text, limits).Run(); }

}  // namespace qelcore::xml
