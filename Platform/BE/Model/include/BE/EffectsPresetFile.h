#pragma once
// Effects preset files (docs/effects-preset-format.md): a small XML tree of
// bins, effect items (a filter module by match name) and effect-preset items
// (filter presets with their values). TreeFactory::LoadTree reads them.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ModelTypes.h"

namespace BE::EffectsPresetFile {

inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;
// Bins nested in bins, the document's root bin included.
inline constexpr std::size_t kMaxDepth = 64;
inline constexpr std::size_t kMaxNodes = 20'000;

struct Node {
    enum class Kind { kBin, kEffect, kPresetItem };
    Kind kind = Kind::kBin;
    PlatformString name;
    PlatformString matchName;                  // kEffect
    std::vector<Ref<IFilterPreset>> presets;   // kPresetItem
    std::vector<std::unique_ptr<Node>> children;  // kBin
};

// The root bin of the text; null (error says why) for anything that is not
// one well-formed, bounded file of this format.
std::unique_ptr<Node> Parse(std::string_view bytes, std::string* error = nullptr);
// Reads a regular file of at most kMaxFileBytes and parses it.
std::unique_ptr<Node> Read(const PlatformString& path, std::string* error = nullptr);

}  // namespace BE::EffectsPresetFile

namespace BE {

// The objects of the items of an effects preset tree come from the library
// that owns them, made by class id kEffectsPresetContentClassID; without
// it the items carry no object.
extern const qelcore::utility::Guid kEffectsPresetContentClassID;
inline constexpr const char* kEffectsPresetContentClassIDText = "{E3B07A52-94D1-4C6F-8A2E-7F15C9D0B846}";
class IEffectsPresetContent : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    // The object of an effect item: the filter module of the match name.
    virtual Ref<> CreateEffectObject(const PlatformString& matchName) = 0;
    // The object of an effect-preset item: its filter presets.
    virtual Ref<> CreatePresetObject(const std::vector<Ref<IFilterPreset>>& presets) = 0;
};

namespace TreeFactory {
struct LoadError {
    PlatformString path;
    std::string reason;
};
// The files LoadTree could not read, oldest first (at most 100 kept).
std::vector<LoadError> GetLoadErrors();
void ClearLoadErrors();
}  // namespace TreeFactory

}  // namespace BE
