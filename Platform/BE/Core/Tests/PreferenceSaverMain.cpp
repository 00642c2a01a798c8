// A second process for the preference tests: saves count times, save i
// setting "<prefix>.<i % 50>" to i, and "Shared.Last" to "<prefix>.<i>".
//   be_preference_saver <config folder> <prefix> <count>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "Win/ShellFolders.h"
#include "qelcore/utility/UTF.h"

// Save i writes key i % 50, so after 1000 saves key 0 holds 950 and key 49 holds 999.
// PreferenceSharingTests.cpp repeats the 50 as a literal and must change with it.
constexpr int kKeys = 50;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: be_preference_saver <config folder> <prefix> <count>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string prefix = argv[2];
    // Text that is no number gives 0: nothing is saved and the exit code is 0.
    const int count = std::atoi(argv[3]);
    Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(folder));
    Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, qelcore::utility::UTF8to16(folder + "/install"));
    int failures = 0;
    {
        // The enclosing block releases this reference before ResetBackend runs.
        BE::IPropertiesRef properties(BE::GetBackend());
        if (!properties) return 3;
        for (int i = 0; i < count; ++i) {
            const std::string key = prefix + "." + std::to_string(i % kKeys);
            const std::string last = prefix + "." + std::to_string(i);
            // Passing false leaves this change pending; the true in the next call saves both
            // together, giving one save per pass.
            if (!properties->SetValue(qelcore::utility::ImmutableString("Shared.Last"), BE::SerializeableValue(last), false))
                ++failures;
            if (!properties->SetValue(qelcore::utility::ImmutableString(key),
                                      BE::SerializeableValue(static_cast<std::uint32_t>(i)), true))
                ++failures;
        }
    }
    BE::ResetBackend();
    if (failures) std::fprintf(stderr, "be_preference_saver %s: %d saves failed\n", prefix.c_str(), failures);
    // Exit codes: 1 for failed saves, 2 for wrong usage, 3 for a missing interface.
    return failures == 0 ? 0 : 1;
}
