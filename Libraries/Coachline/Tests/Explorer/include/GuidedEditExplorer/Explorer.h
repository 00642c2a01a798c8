#pragma once
// Every choice at every step of one guided edit, tried on the editor a user
// runs. The follower walks the edit from its card; at each step it reaches,
// each choice the screen offers (Choices.h) is tried from that step's
// saved state (a copy of the process, SavedState.h), one after another
// while they leave the screen as it was, and one that changes it is
// followed on by the follower until the edit's last step or a state already
// known to lead there (the follower's own walk, first made in a copy, and
// every walk that got through since). On the way:
// - every step shown must frame a control that shows and takes input, or
//   have a Next that moves on;
// - the edit must reach its last step by the follower's moves, where the
//   monitor's Play is uncovered and takes input and the tick ends the edit;
// - a choice the user expects to change nothing (Back, the undo keys during
//   a step, a question answered Cancel) leaves the movie as it was;
// - no contract report is made, no copy crashes or hangs, and every window
//   that must be answered can be.
// What went otherwise is a finding, named by the step, the choice and what
// was seen.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace GEW::Explorer {

class Session;

struct Finding {
    std::uint32_t step = 0;  // where the choice was made (0: before any step)
    std::string choice;      // "follow": the follower's own walk
    std::string what;
};

struct Figures {
    std::size_t steps = 0;    // steps the walk reached
    std::size_t choices = 0;  // choices tried
    std::size_t copies = 0;   // copies of the process made
    double copiesCpuSeconds = 0;
};

class Explorer {
public:
    explicit Explorer(std::int32_t editCommand);
    ~Explorer();
    Explorer(const Explorer&) = delete;
    Explorer& operator=(const Explorer&) = delete;

    // Walks the edit and tries every choice at every step it reaches.
    void Run();
    // The follower's walk alone, with its checks (no choices).
    void Walk();

    const std::vector<Finding>& GetFindings() const { return mFindings; }
    const std::vector<std::uint32_t>& GetSteps() const { return mSteps; }
    const Figures& GetFigures() const { return mFigures; }

    // What is known of a state (by its fingerprint's key): it leads to the
    // last step, or to what went wrong on the way.
    struct Outcome {
        bool good = false;
        std::string why;
    };

private:
    void Explore(bool choices);
    void ExploreChoicesAtStep(std::uint32_t step);
    void Learn(const std::string& output, bool learnPath);
    void Add(std::uint32_t step, const std::string& choice, const std::string& what);

    std::int32_t mEdit;
    std::unique_ptr<Session> mSession;
    std::map<std::string, Outcome> mKnown;
    std::set<std::string> mEndsTheEdit;
    // The guide's states on the follower's own walk, when it reached the end.
    std::set<std::string> mPath;
    std::vector<Finding> mFindings;
    std::vector<std::uint32_t> mSteps;
    Figures mFigures;
};

}  // namespace GEW::Explorer
