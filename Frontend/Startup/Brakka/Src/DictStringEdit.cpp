/*
 * Edits a string's text in place, as its callers see it. Each editing method reads through View(),
 * works out the new text as a separate string or a substring, and hands it to Assign. The view
 * refers to the old text, so it must not be used after Assign.
 */
#include <string>

#include "Brakka/DictString.h"
#include "Brakka/Encoding.h"

namespace Brakka {

namespace {
// Numbers above 9 go on through the code units after "9": 10 is ":" and 17 is "A".
char16_t ParamCharacter(int n) { return static_cast<char16_t>(u'0' + n); }
bool ValidParam(int n) { return n >= 0 && n <= 255; }

// The tag < param name = "name" /> starting at text[start] (a "<"); its
// length, or 0 when the text there is no such tag.
std::size_t MatchParamTag(std::u16string_view text, std::size_t start, std::u16string_view name) {
    // The caller has already found the "<". The index never passes the end of the text, which
    // substr requires, since it would throw beyond that. Only U+0020 is skipped between the parts,
    // and none is required: <param name="x"/> matches with length 17.
    std::size_t i = start + 1;
    const auto spaces = [&] {
        while (i < text.size() && text[i] == u' ') ++i;
    };
    const auto word = [&](std::u16string_view w) {
        spaces();
        if (text.substr(i, w.size()) != w) return false;
        i += w.size();
        return true;
    };
    if (!word(u"param") || !word(u"name") || !word(u"=")) return 0;
    spaces();
    if (i >= text.size() || text[i] != u'"') return 0;
    ++i;
    // The name must follow the quote at once and be closed by the next one, so "a" does not match
    // a tag for "ab".
    if (text.substr(i, name.size()) != name) return 0;
    i += name.size();
    if (i >= text.size() || text[i] != u'"') return 0;
    ++i;
    if (!word(u"/>")) return 0;
    return i - start;
}
}  // namespace

std::size_t DictString::CountParam(int n) const {
    if (!ValidParam(n)) return 0;
    const std::u16string_view text = View();
    const char16_t c = ParamCharacter(n);
    std::size_t count = 0;
    // Written as i + 1 because size() - 1 would wrap on empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'^' && text[i + 1] == c) ++count;
    return count;
}

void DictString::ReplaceParam(int n, std::u16string_view replacement) {
    if (!HasParam(n)) return;
    const std::u16string_view text = View();
    const char16_t c = ParamCharacter(n);
    std::u16string out;
    out.reserve(text.size() + replacement.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'^' && i + 1 < text.size() && text[i + 1] == c) {
            // The inserted text is not scanned again, so a "^1" inside the replacement stays as it
            // is.
            out += replacement;
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    Assign(out);
}

// Occurrences count from 1, and only tags with this name are counted. False means the text was
// left unchanged.
bool DictString::ReplaceParamTag(const char* name, std::u16string_view replacement, int occurrence) {
    if (occurrence < 1 || !name) return false;
    const std::u16string wideName = MultibyteToUnicode(name, nullptr);
    const std::u16string_view text = View();
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'<') continue;
        const std::size_t length = MatchParamTag(text, i, wideName);
        if (length == 0) continue;
        if (++seen < occurrence) {
            // Jumps to the tag's last character; the loop's own step then moves past it.
            i += length - 1;
            continue;
        }
        std::u16string out(text.substr(0, i));
        out += replacement;
        out += text.substr(i + length);
        Assign(out);
        return true;
    }
    return false;
}

// Strips U+0020 only; other white space stays.
void DictString::Trim() {
    const std::u16string_view text = View();
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) {
        if (!text.empty()) Clear();
        return;
    }
    const std::size_t last = text.find_last_not_of(u' ');
    if (first == 0 && last + 1 == text.size()) return;
    Assign(text.substr(first, last + 1 - first));
}

// Removes one ellipsis at most: "a......" becomes "a...".
void DictString::RemoveTrailingEllipsis() {
    const std::u16string_view text = View();
    if (text.ends_with(u'\u2026')) Assign(text.substr(0, text.size() - 1));
    else if (text.ends_with(u"...")) Assign(text.substr(0, text.size() - 3));
}

void DictString::ExpandTrailingEllipsis() {
    const std::u16string_view text = View();
    if (!text.ends_with(u'\u2026')) return;
    Assign(std::u16string(text.substr(0, text.size() - 1)) + u"...");
}

void DictString::RemoveMnemonics() {
    std::u16string_view text = View();
    // A space followed by a backspace starts a part that is dropped up to the end of the text.
    if (const std::size_t cut = text.find(u" \b"); cut != std::u16string_view::npos) text = text.substr(0, cut);
    if (text.size() == Length() && text.find(u'&') == std::u16string_view::npos) return;
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An "&" before a space is ordinary text, so "A & B" stays, while "&File" becomes "File"
        // and a lone "&" at the end is dropped.
        if (text[i] == u'&' && !(i + 1 < text.size() && text[i + 1] == u' ')) {
            // The character after a dropped "&" is kept as it is: "&&" is "&".
            if (i + 1 < text.size()) out.push_back(text[++i]);
            continue;
        }
        out.push_back(text[i]);
    }
    Assign(out);
}

void DictString::ColonsToHyphens() {
    const std::u16string_view text = View();
    if (text.find(u':') == std::u16string_view::npos) return;
    std::u16string out(text);
    for (char16_t& c : out)
        if (c == u':') c = u'-';
    Assign(out);
}

// Cuts at the last dot: "archive.tar.gz" becomes "archive.tar". Without a dot the text stays and
// the result is false.
bool DictString::RemoveExtension() {
    const std::u16string_view text = View();
    const std::size_t dot = text.rfind(u'.');
    if (dot == std::u16string_view::npos) return false;
    Assign(text.substr(0, dot));
    return true;
}

}  // namespace Brakka
