#include "EditorBench/ConfigFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace EditorBench {

namespace {
// Where the editor reads and writes the user's files; the documents folder
// too, where the Share page saves by default.
constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"};
}  // namespace

ConfigFolder::ConfigFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "editor-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    mPath = pattern;
    for (const char* name : kVariables) {
        const char* old = std::getenv(name);
        mSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        const std::string folder = mPath + "/" + (name + 4);  // "CONFIG_HOME", ...
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        ::setenv(name, folder.c_str(), 1);
    }
}

ConfigFolder::~ConfigFolder() {
    for (const auto& [name, old] : mSaved) {
        if (old) ::setenv(name.c_str(), old->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    if (!mPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
}

}  // namespace EditorBench
