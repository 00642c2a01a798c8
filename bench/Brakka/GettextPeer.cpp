/*
 * Turns key and text pairs into a compiled message catalogue and makes it the process's current
 * gettext domain. Installation sets the locale, writes the source file, runs msgfmt and binds the
 * domain; it must succeed before lookups can translate.
 */
#include "GettextPeer.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace BrakkaBench {

namespace {
constexpr const char* kDomain = "brakkabench";

// Quotes and backslashes get a backslash in front, so a"b is written as "a\"b"; other characters,
// line breaks included, pass through unchanged.
void WritePoString(std::ofstream& out, const std::string& text) {
    out << '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out << '\\';
        out << c;
    }
    out << '"';
}
}  // namespace

bool InstallGettextCatalogue(const std::vector<CatalogueEntry>& entries, std::string& error) {
    // "C" itself is never translated; the UTF-8 variant of it is a locale
    // every system has and is looked up like any other.
    if (!std::setlocale(LC_ALL, "C.UTF-8")) {
        error = "no C.UTF-8 locale";
        return false;
    }
    const auto root = std::filesystem::temp_directory_path() / "brakka-bench-gettext";
    const auto messages = root / "C.UTF-8" / "LC_MESSAGES";
    std::filesystem::create_directories(messages);
    const auto po = root / "catalogue.po";
    {
        // The inner block closes the file before msgfmt reads it.
        std::ofstream out(po);
        // The entry with the empty msgid is the catalogue's header; its charset tells gettext the
        // texts are UTF-8.
        out << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
        for (const CatalogueEntry& e : entries) {
            out << "msgid ";
            WritePoString(out, e.key);
            out << "\nmsgstr ";
            WritePoString(out, e.text);
            out << "\n\n";
        }
    }
    const std::string command =
        "msgfmt -o '" + (messages / (std::string(kDomain) + ".mo")).string() + "' '" + po.string() + "'";
    if (std::system(command.c_str()) != 0) {
        error = "msgfmt failed or is missing (Debian package gettext)";
        return false;
    }
    // GNU gettext lets LANGUAGE take precedence over the locale, which would lead the search away
    // from the C.UTF-8 folder.
    unsetenv("LANGUAGE");
    bindtextdomain(kDomain, root.c_str());
    textdomain(kDomain);
    return true;
}

const char* GettextLookup(const char* key) { return gettext(key); }

}  // namespace BrakkaBench
