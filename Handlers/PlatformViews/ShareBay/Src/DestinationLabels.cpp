#include "DestinationLabels.h"

#include <algorithm>
#include <string_view>

#include "ShareBay/ShareControls.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/UTF.h"

namespace ShareBay {

namespace {
using qelcore::utility::PlatformString;

struct PluginKind {
    std::string_view stem;
    const char* kind;
};

// The export plug-ins this page knows by the file they come from.
constexpr PluginKind kPluginKinds[] = {
    {"SoundOut", "$$$/Tesk/Share/Kind/Audio=Audio"},
    {"StillOut", "$$$/Tesk/Share/Kind/Image=Image"},
    {"FastOut", "$$$/Tesk/Share/Kind/Video=Video"},
};

// The kind of the plug-in whose resource module a sub-destination names:
// the known word, else the plug-in's file stem; empty when no plug-in owns
// the module.
PlatformString KindOf(const ExportHost::Host& host, const Tuvex::Module* module) {
    if (!module) return {};
    for (const auto& plugin : host.GetPlugins()) {
        if (plugin.module.get() != module) continue;
        for (const auto& known : kPluginKinds)
            if (plugin.stem == known.stem) return qelcore::config::Localize(known.kind);
        return qelcore::utility::UTF8to16(plugin.stem);
    }
    return {};
}
}  // namespace

std::vector<PlatformString> DestinationLabels(const ExportHost::Host& host) {
    const auto& subs = host.GetSubDestinations();
    std::vector<PlatformString> names;
    std::vector<const Tuvex::Module*> modules;
    for (const auto& sub : subs) {
        const auto data = sub ? sub->GetSubDestinationData() : nullptr;
        names.push_back(data ? data->GetName() : PlatformString());
        modules.push_back(data ? data->GetModule() : nullptr);
    }
    std::vector<PlatformString> labels = names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto data = subs[i] ? subs[i]->GetSubDestinationData() : nullptr;
        // The quick video goes by the name the guided edits' texts give it.
        if (data && std::string_view(GuidedDestinationName(data->GetSubDestinationID())) == kControl_LocalComputer) {
            labels[i] = qelcore::config::Localize("$$$/Tesk/Share/QuickExport=Quick Export");
            continue;
        }
        if (names[i].empty() || std::count(names.begin(), names.end(), names[i]) < 2) continue;
        const PlatformString kind = KindOf(host, modules[i]);
        if (!kind.empty()) labels[i] = names[i] + u" (" + kind + u")";
    }
    return labels;
}

}  // namespace ShareBay
