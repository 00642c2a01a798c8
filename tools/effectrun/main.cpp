// Runs one effect plug-in on a PNG through the effect host, for looking at
// results:
//   effectrun [--plugins DIR] [--host CODE] [--slices N] EFFECT IN.png OUT.png [INDEX=VALUE ...]
// EFFECT is the plug-in's file name without ".so" or its match name. A value
// goes to parameter INDEX: percent for fixed sliders, "X,Y" layer pixels for
// points, a number otherwise.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EffectHost/Host.h"
#include "EffectHost/Png.h"

namespace {

// Returns the exit code so that callers can end with it directly; 2 marks a bad command line, 1 a
// failed run.
int Usage() {
    std::fprintf(stderr,
                 "usage: effectrun [--plugins DIR] [--host CODE] [--slices N] EFFECT IN.png OUT.png [INDEX=VALUE ...]\n");
    return 2;
}

// The whole text must be a number: "12px" stops at the p and fails. Empty text needs its own test
// because strtod then stops at the terminator, as it does on success. value is written even when
// the result is false.
bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path folder = EffectHost::DefaultPluginFolder();
    std::uint32_t hostID = EffectHost::kHostIDVnTe;
    int slices = 1;
    std::size_t i = 0;
    // Options come in pairs, so i moves by two and stops at EFFECT: after "--slices 4" it is 2.
    for (; i < args.size() && args[i].rfind("--", 0) == 0; i += 2) {
        if (i + 1 >= args.size()) return Usage();
        if (args[i] == "--plugins") {
            folder = args[i + 1];
        } else if (args[i] == "--host" && args[i + 1].size() == 4) {
            // Five zeroed bytes, so the four copied characters stay terminated. A code of another
            // length falls through to the usage message.
            char code[5] = {};
            args[i + 1].copy(code, 4);
            hostID = EffectFourCC(code);
        } else if (args[i] == "--slices") {
            slices = std::atoi(args[i + 1].c_str());
            // atoi gives 0 for text that is no number, which the lower limit refuses.
            if (slices < 1 || slices > 64) return Usage();
        } else {
            return Usage();
        }
    }
    // Cannot wrap: an option without its value has already returned, so i is at most args.size().
    if (args.size() - i < 3) return Usage();
    const std::string effect = args[i], inPath = args[i + 1], outPath = args[i + 2];

    const auto scan = EffectHost::FindPlugins(folder);
    // The loop does not stop at a match, so the last matching plug-in wins.
    std::shared_ptr<EffectHost::PluginModule> module;
    for (const auto& candidate : scan.plugins)
        if (candidate->Path().stem() == effect || candidate->Info().matchName == effect) module = candidate;
    if (!module) {
        std::fprintf(stderr, "effectrun: no effect \"%s\" in %s\n", effect.c_str(), folder.c_str());
        for (const auto& error : scan.errors) std::fprintf(stderr, "  %s\n", error.c_str());
        return 1;
    }
    // A plug-in that did not load may be the one meant, under another name.
    for (const auto& error : scan.errors) std::fprintf(stderr, "effectrun: skipped %s\n", error.c_str());

    EffectHost::Layer input;
    std::string error;
    if (!EffectHost::ReadPng(inPath, input, &error)) {
        std::fprintf(stderr, "effectrun: %s\n", error.c_str());
        return 1;
    }
    EffectHost::Host host(module);
    // Set before GlobalSetup, so the set-up calls already run under the chosen host code.
    host.SetHostID(hostID);
    EffectErr result = host.GlobalSetup();
    if (result == kErrNone) result = host.ParamsSetup();
    if (result != kErrNone) {
        std::fprintf(stderr, "effectrun: set-up failed (%d) %s\n", result, host.Message().c_str());
        // From here on, each way out of main calls GlobalSetdown once, this failed set-up
        // included.
        host.GlobalSetdown();
        return 1;
    }
    // Needs the picture's size, and comes before the command line's values so that those have the
    // last word.
    host.PlacePointDefaults(input.Width(), input.Height());
    for (std::size_t a = i + 3; a < args.size(); ++a) {
        const std::size_t equals = args[a].find('=');
        double index = 0, value = 0, second = 0;
        const std::string text = equals == std::string::npos ? std::string() : args[a].substr(equals + 1);
        const std::size_t comma = text.find(',');
        // For "3=10,20" the index is 3, value 10 and second 20; without a comma second stays 0.
        // Index 0 is refused. The 30000 limit keeps the fixed-point products below in range, as
        // 30000 * 65536 is 1966080000, under the 32-bit maximum; it also turns away infinities and
        // NaN.
        const bool parsed =
            equals != std::string::npos && ParseNumber(args[a].substr(0, equals), index) && index >= 1 &&
            index < double(host.Params().size()) &&
            (comma == std::string::npos ? ParseNumber(text, value)
                                        : ParseNumber(text.substr(0, comma), value) &&
                                              ParseNumber(text.substr(comma + 1), second)) &&
            std::abs(value) < 30000 && std::abs(second) < 30000;
        if (!parsed) {
            std::fprintf(stderr, "effectrun: bad parameter \"%s\"\n", args[a].c_str());
            host.GlobalSetdown();
            return 2;
        }
        const auto n = static_cast<std::size_t>(index);
        if (host.Param(n).type == kParamTypePoint) {
            // Points are 16.16 fixed point, so 10.5 is stored as 688128. They are written straight
            // into the parameter, hence the explicit change call after them.
            host.Param(n).u.point.x = static_cast<std::int32_t>(value * 65536);
            host.Param(n).u.point.y = static_cast<std::int32_t>(second * 65536);
            host.UserChangedParam(static_cast<std::int32_t>(n));
        } else if (host.Param(n).type == kParamTypeFixedSlider)
            host.SetFixedPercent(n, value);
        else
            host.SetValue(n, static_cast<std::int32_t>(value));
    }
    EffectHost::Layer output(input.Width(), input.Height());
    result = host.Render(input.View(), output.View(), slices);
    // A failed render is reported but does not stop the run: the output is still saved for a look,
    // and the exit code is 1.
    if (result != kErrNone) std::fprintf(stderr, "effectrun: render returned %d %s\n", result, host.Message().c_str());
    host.GlobalSetdown();
    if (!EffectHost::WritePng(outPath, output, &error)) {
        std::fprintf(stderr, "effectrun: %s\n", error.c_str());
        return 1;
    }
    return result == kErrNone ? 0 : 1;
}
