/*
 * Writes and reads the text by which one run tells a later one which temporary paths it made, and
 * decides whether the run behind a record is still alive. The line builders escape each path so
 * that it stays one word on one line; the parser undoes this and replays the lines in order,
 * leaving the paths listed but not dropped. A run is identified from /proc, read afresh at each
 * call, and the same readings serve to check a recorded owner later. The name checks stand apart
 * from the record text and look only at the form of a name.
 */
#include "LeftoverRecord.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>

namespace Win::detail {

namespace {

constexpr std::string_view kMagic = "Cutwright leftovers 1";
// The kernel gives the boot id as a UUID in text: 32 hex digits and 4 hyphens.
constexpr std::size_t kBootIdBytes = 36;

// Takes an unsigned char so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and
// count as control bytes. Newline and space are both covered, so a path can neither end its line
// nor split into words.
bool NeedsEscape(unsigned char c) { return c <= ' ' || c == '%' || c == 0x7F; }

// For example "/tmp/a b%" becomes "/tmp/a%20b%25".
std::string Escape(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (!NeedsEscape(c)) {
            out += ch;
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Strict: a raw byte that Escape would have encoded fails the whole path, as does a broken escape.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (NeedsEscape(static_cast<unsigned char>(text[i]))) return std::nullopt;
            out += text[i];
            continue;
        }
        // Both digits must be there: "%20" passes with 2 < 3, "%2" is refused with 2 >= 2.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Only absolute paths are recorded; an empty or a NUL-holding one is not a path.
    if (out.empty() || out.front() != '/' || out.find('\0') != std::string::npos) return std::nullopt;
    return out;
}

// The next space-separated word of the line, taken off it.
std::string_view Word(std::string_view& line) {
    // With no space left the whole line is the word and the line becomes empty. Two spaces in a
    // row give an empty word, which ParseNumber refuses.
    const std::size_t end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    return word;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
    // The whole word must be the number: "12x" fails because parsing stops before the x, and a
    // value too large for the type fails too.
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Ends with the separator and six letters or digits, as mkstemp and mkdtemp fill them.
bool EndsWithTemporarySuffix(std::string_view name, char separator) {
    // The length test comes first, since the unsigned subtraction would wrap on a shorter name.
    if (name.size() < 7 || name[name.size() - 7] != separator) return false;
    for (std::size_t i = name.size() - 6; i < name.size(); ++i)
        if (!IsNameCharacter(name[i])) return false;
    return true;
}

// A file that cannot be opened reads as empty text, has no ')' and so gives nothing.
std::optional<std::uint64_t> StartTimeOf(const std::string& statPath) {
    std::ifstream in(statPath);
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The command name in parentheses may hold spaces and parentheses: the
    // fields are counted from the last ')'. The start time is field 22; the
    // state after the name is field 3.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(stat).substr(close + 1);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // Takes off fields 3 to 21, so the next word is field 22.
    for (int field = 3; field < 22; ++field)
        if (Word(rest).empty()) return std::nullopt;
    std::uint64_t start = 0;
    if (!ParseNumber(Word(rest), start)) return std::nullopt;
    return start;
}

std::string BootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id.size() == kBootIdBytes ? id : std::string();
}

}  // namespace

std::string RecordHeader(const RunOwner& owner) {
    return std::string(kMagic) + "\nowner " + owner.boot + ' ' + std::to_string(owner.pid) + ' ' +
           std::to_string(owner.startTime) + '\n';
}

// The path comes last because the parser takes all that follows the two numbers as the path.
std::string ListedLine(const RecordedPath& listed) {
    return "+ " + std::to_string(listed.device) + ' ' + std::to_string(listed.inode) + ' ' + Escape(listed.path) +
           '\n';
}

std::string DroppedLine(const std::string& path) { return "- " + Escape(path) + '\n'; }

// A fault in the two header lines rejects the record; a faulty line after them is only passed
// over.
std::optional<LeftoverRecord> ParseLeftoverRecord(std::string_view text) {
    if (text.size() > kMaxLeftoverRecordBytes) return std::nullopt;
    // Whole lines only: the last may have been cut short by the kill.
    std::vector<std::string_view> lines;
    // Text after the last newline is never added: "a\nb\nc" gives "a" and "b". The views point
    // into the caller's text.
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.size() < 2 || lines[0] != kMagic) return std::nullopt;
    LeftoverRecord record;
    std::string_view owner = lines[1];
    if (Word(owner) != "owner") return std::nullopt;
    record.owner.boot = std::string(Word(owner));
    if (record.owner.boot.size() != kBootIdBytes || !ParseNumber(Word(owner), record.owner.pid) ||
        record.owner.pid <= 0 || !ParseNumber(Word(owner), record.owner.startTime) || !owner.empty())
        return std::nullopt;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        const std::string_view kind = Word(line);
        if (kind == "+") {
            // Reading goes on past the bound, so a later drop can make room again.
            if (record.standing.size() >= kMaxStandingPaths) continue;
            RecordedPath listed;
            if (!ParseNumber(Word(line), listed.device) || !ParseNumber(Word(line), listed.inode)) continue;
            const auto path = Unescape(line);
            if (!path) continue;
            listed.path = *path;
            record.standing.push_back(std::move(listed));
        } else if (kind == "-") {
            const auto path = Unescape(line);
            if (!path) continue;
            // One entry a listing: the oldest of that path goes.
            for (auto it = record.standing.begin(); it != record.standing.end(); ++it)
                if (it->path == *path) {
                    // Erasing invalidates the iterator, so the loop must end here; it also keeps a
                    // second listing of the same path standing.
                    record.standing.erase(it);
                    break;
                }
        }
    }
    return record;
}

std::optional<RunOwner> CurrentRunOwner() {
    RunOwner owner;
    owner.boot = BootId();
    owner.pid = ::getpid();
    const auto start = StartTimeOf("/proc/self/stat");
    if (owner.boot.empty() || !start) return std::nullopt;
    owner.startTime = *start;
    return owner;
}

bool OwnerIsRunning(const RunOwner& owner) {
    // A process id means nothing under another boot, so the boot is compared before the process is
    // looked up.
    if (owner.pid <= 0 || owner.boot != BootId()) return false;
    // A process id now held by another process has another start time.
    const auto start = StartTimeOf("/proc/" + std::to_string(owner.pid) + "/stat");
    return start && *start == owner.startTime;
}

bool IsTemporaryFileName(std::string_view name) {
    // Nine is the dot, at least one character of name and the seven of the suffix. Without it
    // ".Ab12Cd" would pass, its one dot serving as both the first character and the separator.
    return name.size() >= 9 && name.front() == '.' && EndsWithTemporarySuffix(name, '.');
}

bool IsTemporaryFolderName(std::string_view name) {
    constexpr std::string_view kPrefix = "cutwright-";
    if (!name.starts_with(kPrefix) || !EndsWithTemporarySuffix(name, '-')) return false;
    const std::string_view word = name.substr(kPrefix.size(), name.size() - kPrefix.size() - 7);
    if (word.empty()) return false;
    for (const char c : word)
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace Win::detail
