/*
 * Cuts a dictionary line or a key text at its first "=" into views of the caller's text, so the
 * parts live no longer than that text. ParseLine runs SplitLine, narrows the key, has UnescapeInto
 * decode the value and hands both to the table; the LineScratch buffers carry their capacity from
 * line to line.
 */
#include "LineParser.h"

#include <cstring>
#include <string>

#include "DictionaryTable.h"
#include "Unescape.h"

namespace Brakka_private {

std::size_t FindClosingQuote(std::u16string_view line, std::size_t start) {
    for (std::size_t i = start; i < line.size(); ++i)
        if (line[i] == u'"' && (i == 0 || line[i - 1] != u'\\')) return i;
    return std::u16string_view::npos;
}

bool SplitLine(std::u16string_view line, LineParts& parts) {
    std::u16string_view content = line;
    // Text outside the quotes is dropped, so x "$$$/A=B" y gives key /A and value B. With no
    // closing quote the content runs to the end of the line.
    if (const std::size_t open = FindClosingQuote(line, 0); open != std::u16string_view::npos) {
        const std::size_t close = FindClosingQuote(line, open + 1);
        content = close == std::u16string_view::npos ? line.substr(open + 1) : line.substr(open + 1, close - open - 1);
    }
    if (!content.empty() && content[0] == u'$') {
        if (content.substr(0, 3) != u"$$$") return false;
        content.remove_prefix(3);
    }
    const std::size_t eq = content.find(u'=');
    parts.key = content.substr(0, eq);
    parts.value = eq == std::u16string_view::npos ? std::u16string_view() : content.substr(eq + 1);
    return true;
}

bool SplitKeyText(const char* keyText, KeyTextParts& parts) {
    if (!keyText) return false;
    return SplitKeyText(std::string_view(keyText), parts);
}

bool SplitKeyText(std::string_view text, KeyTextParts& parts) {
    if (text.empty()) return false;
    if (text[0] == '$') {
        if (text.substr(0, 3) != "$$$") return false;
        text.remove_prefix(3);
    }
    const std::size_t eq = text.find('=');
    parts.key = text.substr(0, eq);
    parts.defaultText = eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
    return true;
}

void ParseLine(DictionaryTable& table, std::u16string_view line) {
    LineScratch scratch;
    ParseLine(table, line, scratch);
}

void ParseLine(DictionaryTable& table, std::u16string_view line, LineScratch& scratch) {
    LineParts parts;
    if (!SplitLine(line, parts)) {
        table.Invalidate();
        return;
    }
    // The key is appended to and needs clearing; UnescapeInto replaces the value. A key unit keeps
    // its low byte alone, so U+0141 is stored as 0x41.
    scratch.key.clear();
    for (const char16_t u : parts.key) scratch.key.push_back(static_cast<char>(u & 0xFF));
    UnescapeInto(parts.value, scratch.value);
    table.AddEntry(scratch.key, scratch.value);
}

}  // namespace Brakka_private
