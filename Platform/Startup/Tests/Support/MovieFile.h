#pragma once
// What the media libraries find in a movie the editor exported.
#include <filesystem>
#include <string>

namespace startup_desktop_test {

struct MovieFacts {
    bool hasVideo = false;
    double seconds = 0;
    double frameSeconds = 0;
    std::string problem;
};

MovieFacts ReadMovie(const std::filesystem::path& file);

}  // namespace startup_desktop_test
