#pragma once
// Free numbered file names: "clip.mp4", "clip-1.mp4", "clip-2.mp4", ...
#include <string>

namespace FU {

inline constexpr unsigned kUniqueFileNameLimit = 10000;

// The first candidate from startIndex on that could be created exclusively
// (and was removed again at once): the path itself for index 0 unless
// alwaysNumber, else the number before the file name's extension. Empty when
// the indexes reach kUniqueFileNameLimit or the folder cannot take a file.
// The name is free at the moment of the test only.
std::string MakeUniqueFileName(const std::string& path, unsigned startIndex, bool alwaysNumber);

}  // namespace FU
