/*
 * Reads the clip's intrinsic opacity, stored in percent, as a factor for one time (OpacityAt) or
 * as a yes or no for the whole clip (HasOpacity). A clip without the component or its parameter
 * counts as opaque.
 */
#include "ClipOpacity.h"

#include <algorithm>

#include "Varn/MatchNames.h"

namespace Recipebox {

namespace {
constexpr char16_t kOpacityParam[] = u"Opacity";
constexpr double kFullOpacity = 100.0;

BE::Ref<BE::IComponentParam> OpacityOf(const BE::Ref<BE::IComponentChain>& chain) {
    if (!chain) return {};
    for (const auto& component : chain->GetComponents())
        if (component && component->IsIntrinsic() && component->GetMatchName() == Varn::kMatchnameOpacity)
            return component->FindParam(kOpacityParam);
    return {};
}
}  // namespace

double OpacityAt(const BE::Ref<BE::IComponentChain>& chain, qelmediatypes::TickTime clipTime) {
    const auto param = OpacityOf(chain);
    if (!param) return 1.0;
    // 25 percent gives 0.25, and 150 is held at 1.
    return std::clamp(static_cast<double>(param->GetValueAt(clipTime)) / kFullOpacity, 0.0, 1.0);
}

bool HasOpacity(const BE::Ref<BE::IComponentChain>& chain) {
    const auto param = OpacityOf(chain);
    if (!param) return false;
    // Keyframes count even if they all hold 100, so no key values need checking.
    if (!param->GetKeyframeValues().empty()) return true;
    Pell::ParamValue<float> value;
    param->GetValue(value);
    return value.GetValue() < kFullOpacity;
}

}  // namespace Recipebox
