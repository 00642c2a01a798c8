#pragma once
// A temporary folder for the user's configuration (preferences, layouts, the
// registry), data and documents, named to the editor through the XDG variables for as
// long as the object lives; the variables and the folder go with it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace EditorBench {

class ConfigFolder {
public:
    ConfigFolder();
    ~ConfigFolder();
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    // Empty when no folder could be made (the variables are then left alone).
    const std::string& GetPath() const { return mPath; }

private:
    std::string mPath;
    // Each variable set, with the value it had before (none: unset).
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

}  // namespace EditorBench
