#pragma once
// PNG in and out for 8-bit BGRA layers, with straight (not premultiplied)
// alpha so keyed alpha survives a round trip exactly.
#include <filesystem>
#include <string>

#include "EffectHost/Layer.h"

namespace EffectHost {

// Reads any PNG libpng understands, converted to 8-bit BGRA; false with a
// reason on failure (layer untouched).
bool ReadPng(const std::filesystem::path& path, Layer& layer, std::string* error = nullptr);
// Writes a "bgra" layer as 8-bit RGBA; false with a reason on failure.
bool WritePng(const std::filesystem::path& path, const Layer& layer, std::string* error = nullptr);

}  // namespace EffectHost
