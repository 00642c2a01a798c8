#pragma once
// The stand-in's template projects: what each path's metadata says.
#include <mutex>
#include <set>

#include "qelcore/utility/PlatformString.h"

namespace Dravo::internal {

struct TemplateFiles {
    std::mutex mutex;
    std::set<qelcore::utility::PlatformString> freezeFrame;
};

TemplateFiles& TheTemplateFiles();

}  // namespace Dravo::internal
