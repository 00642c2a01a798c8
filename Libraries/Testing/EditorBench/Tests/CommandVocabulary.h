#pragma once
// Every command id the vocabulary headers name, by owner, and every guided-edit
// step, for the tests that check the vocabularies against each other and
// against the views that answer them.
#include <cstdint>
#include <vector>

namespace EditorBench::Testing {

struct Vocabulary {
    const char* name;
    std::vector<std::int64_t> values;
    // Guided-edit steps are no commands.
    bool commands = true;
};

std::vector<Vocabulary> Vocabularies();
// The values that occur more than once.
std::vector<std::int64_t> Repeated(std::vector<std::int64_t> values);

}  // namespace EditorBench::Testing
