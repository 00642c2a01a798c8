#pragma once
// The C library's message catalogues as the peer of the localizer: the same
// keys and texts compiled into a .mo file with msgfmt and looked up with
// gettext.
#include <string>
#include <vector>

namespace BrakkaBench {

struct CatalogueEntry {
    std::string key;
    std::string text;
};

// Writes a .po file of the entries, compiles it and binds the text domain;
// false (with the reason) when msgfmt is missing or fails.
bool InstallGettextCatalogue(const std::vector<CatalogueEntry>& entries, std::string& error);
// gettext in the bound domain.
const char* GettextLookup(const char* key);

}  // namespace BrakkaBench
