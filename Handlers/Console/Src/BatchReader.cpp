/*
 * Splits a stream into lines at each line feed and hands them on in order, reading up to 4096
 * bytes at a time, so one line may span several chunks. A line above kMaxBatchLineBytes is
 * reported by its number instead of being run.
 */
#include "PromptBay/BatchReader.h"

namespace PromptBay {

void ReadBatchLines(std::istream& in, const std::function<void(const std::string&)>& runLine,
                    const std::function<void(std::size_t lineNumber)>& skipped) {
    std::string line;
    std::size_t number = 0;
    bool tooLong = false;
    bool any = false;  // something read since the last line feed
    auto finish = [&] {
        ++number;
        if (tooLong) {
            if (skipped) skipped(number);
        } else if (runLine) {
            runLine(line);
        }
        line.clear();
        tooLong = false;
        any = false;
    };
    char chunk[4096];
    // A short last read sets the fail state but still delivers bytes, so gcount decides whether
    // there is a chunk to scan.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        std::size_t start = 0;
        for (std::size_t i = 0; i < got; ++i) {
            if (chunk[i] != '\n') continue;
            if (!tooLong) line.append(chunk + start, i - start);
            if (line.size() > kMaxBatchLineBytes) tooLong = true;
            finish();
            start = i + 1;
        }
        if (start < got) {
            any = true;
            if (!tooLong) line.append(chunk + start, got - start);
            // An overlong line gives up its memory here and later chunks are not appended, so a
            // file without line feeds cannot fill memory.
            if (line.size() > kMaxBatchLineBytes) {
                tooLong = true;
                line.clear();
                line.shrink_to_fit();
            }
        }
        if (in.eof()) break;
    }
    // A last line without a line feed still counts: "a\\nb" gives two lines, "a\\n" only one.
    if (any) finish();
}

}  // namespace PromptBay
