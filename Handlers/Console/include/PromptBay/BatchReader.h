#pragma once
// Reads a batch file's lines: each up to a line feed (dropped; a last line
// without one counts too). A line longer than kMaxBatchLineBytes is not run
// (a cut command could name another file): it is skipped and reported, so a
// file without line feeds cannot take unbounded memory.
#include <cstddef>
#include <functional>
#include <istream>
#include <string>

namespace PromptBay {

inline constexpr std::size_t kMaxBatchLineBytes = 16u << 20;

// Calls runLine with each line, in order, and skipped with the 1-based number
// of each line that was too long.
void ReadBatchLines(std::istream& in, const std::function<void(const std::string&)>& runLine,
                    const std::function<void(std::size_t lineNumber)>& skipped);

}  // namespace PromptBay
