#pragma once
// The reader of a plug-in's Proptag resource: a bounded, little-endian walk
// that never reads past the buffer it is given.
#include <cstddef>
#include <cstdint>
#include <string>

namespace EffectHost {

inline constexpr std::uint32_t kProptagVendor = 0x37514B58;  // '7QKX'

struct ProptagInfo {
    std::uint32_t kind = 0;
    std::string name;        // localisation key with its English text
    std::string category;
    std::string matchName;
    std::string entryPoint;  // the exported symbol
    std::uint32_t entryKey = 0;  // '8664' or 'wx86'
    std::uint32_t propertyCount = 0;
    std::int32_t plugInVersion = 0;  // 'xPVR'
    std::uint16_t specMajor = 0, specMinor = 0;  // 'xSVR'
    std::uint32_t version = 0;       // 'xVER'
    std::uint16_t info = 0;          // 'xINF'
    std::uint32_t globalFlags = 0;   // 'xGLO'
    std::uint32_t globalFlags2 = 0;  // 'xGL2'
    std::uint32_t flags = 0;         // 'xFLG'
};

struct ProptagResult {
    bool ok = false;
    std::string error;  // set when !ok
    ProptagInfo info;
};

ProptagResult ParseProptag(const std::uint8_t* data, std::size_t size);

}  // namespace EffectHost
