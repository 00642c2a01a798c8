/*
 * Answers text widths from tables measured beforehand, as long as the tables still fit the running
 * system. Each table carries a stamp: a line of library versions, then a line for each font file.
 * TextMeasuringStamp writes such a stamp, and StampHolds rebuilds its lines and compares them. The
 * verdict is reached at a table's first use and kept, so a font file changed later in the run goes
 * unnoticed.
 */
#include "Tuvex/KnownTextWidths.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pango.h>
#include <sys/stat.h>

#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "TextEngine.h"
#include "Tuvex/Testing/Theme.h"

namespace Tuvex {

namespace {

// What decides a width besides the font file: the shaping and font-matching
// libraries and the drawing library whose font options measuring sets.
std::string StackLine() {
    std::ostringstream line;
    line << "pango " << pango_version_string() << ", harfbuzz " << hb_version_string() << ", fontconfig "
         << FcGetVersion() << ", cairo " << cairo_version_string();
    return line.str();
}

std::string FileLine(const std::string& path) {
    struct stat info {};
    std::ostringstream line;
    line << "file ";
    // Size and modification time stand in for the file's content. The line is only compared as
    // text, so the nanoseconds need no padding.
    if (::stat(path.c_str(), &info) != 0) line << "missing";
    else line << info.st_size << ' ' << info.st_mtim.tv_sec << '.' << info.st_mtim.tv_nsec;
    line << ' ' << path;
    return line.str();
}

// The stamp as the running process would write it for the files it names.
bool StampHolds(std::string_view stamp) {
    std::istringstream lines{std::string(stamp)};
    std::string line;
    if (!std::getline(lines, line) || line != StackLine()) return false;
    bool anyFile = false;
    while (std::getline(lines, line)) {
        // "file <size> <time> <path>": the path is what follows the third space.
        std::size_t from = 0, at = std::string::npos;
        // Only the first three spaces separate fields, so a path may contain spaces itself. A
        // "file missing" line has one field fewer and never holds.
        for (int i = 0; i < 3; ++i) {
            at = line.find(' ', from);
            if (at == std::string::npos) return false;
            from = at + 1;
        }
        if (!line.starts_with("file ") || FileLine(line.substr(from)) != line) return false;
        anyFile = true;
    }
    // A stamp that names no font file proves nothing about the fonts, so it doesn't hold.
    return anyFile;
}

struct Table {
    const KnownTextWidths* widths;
    enum class State { kUnchecked, kHolds, kStale } state = State::kUnchecked;
};

struct Tables {
    std::vector<Table> tables;
    bool used = true;
};
Tables& GetTables() {
    static Tables t;
    return t;
}

}  // namespace

void AddKnownTextWidths(const KnownTextWidths& table) {
    auto& tables = GetTables().tables;
    // Tables are told apart by address, and adding one twice has no effect. Only the pointer is
    // kept, so the table must outlive its use here.
    for (const Table& t : tables)
        if (t.widths == &table) return;
    tables.push_back({&table});
}

std::string TextMeasuringStamp(std::span<const Font> fonts) {
    std::string stamp = StackLine() + "\n";
    std::set<std::string> files;
    for (const Font& font : fonts) {
        const std::string file = text::FontFileOf(font);
        // Several fonts may share a file; the set lets each file into the stamp once, in the order
        // first met.
        if (!file.empty() && files.insert(file).second) stamp += FileLine(file) + "\n";
    }
    return stamp;
}

namespace text {

bool FindKnownWidth(const Font& font, const std::string& utf8, double& width) {
    Tables& all = GetTables();
    if (!all.used) return false;
    for (Table& t : all.tables) {
        if (t.state == Table::State::kUnchecked)
            t.state = StampHolds(t.widths->stamp) ? Table::State::kHolds : Table::State::kStale;
        if (t.state != Table::State::kHolds) continue;
        for (std::size_t i = 0; i < t.widths->count; ++i) {
            const KnownTextWidth& k = t.widths->widths[i];
            // Size, style, family and text must all match exactly. The first match in the order of
            // adding wins; without one, width is left untouched.
            if (k.pixelSize == font.GetPixelSize() && k.bold == font.IsBold() && k.italic == font.IsItalic() &&
                font.GetFamily() == k.family && utf8 == k.text) {
                width = k.width;
                return true;
            }
        }
    }
    return false;
}

}  // namespace text

namespace Testing {

void UseKnownTextWidths(bool used) {
    GetTables().used = used;
    // Widths kept so far may stem from the previous setting, so they are dropped with the switch.
    text::ForgetKeptWidths();
}

// True only if there is at least one table and all of them hold; whether the tables are switched
// on plays no part.
bool KnownTextWidthsHold() {
    bool any = false;
    for (Table& t : GetTables().tables) {
        if (t.state == Table::State::kUnchecked)
            t.state = StampHolds(t.widths->stamp) ? Table::State::kHolds : Table::State::kStale;
        if (t.state != Table::State::kHolds) return false;
        any = true;
    }
    return any;
}

}  // namespace Testing

}  // namespace Tuvex
