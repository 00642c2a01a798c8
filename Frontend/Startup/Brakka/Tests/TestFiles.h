#pragma once
// Building dictionary files in the three text encodings for the tests.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "Brakka/Dictionary.h"
#include "TestMain/TempFolder.h"

namespace BrakkaTest {

// The value the dictionary gives for a key, as text.
inline std::u16string Look(const Brakka::Dictionary& d, const char* key, Brakka::EncodingContext context = nullptr) {
    return std::u16string(d.Lookup(key, context).View());
}

enum class FileEncoding { kUTF16LE, kUTF16BE, kLatin1 };

// The text (ASCII/Latin-1 only for kLatin1) as file bytes, with a byte-order
// mark for the UTF-16 forms.
inline std::string EncodeFile(std::u16string_view text, FileEncoding encoding) {
    std::string bytes;
    if (encoding == FileEncoding::kLatin1) {
        for (const char16_t u : text) bytes.push_back(static_cast<char>(u));
        return bytes;
    }
    const bool little = encoding == FileEncoding::kUTF16LE;
    auto put = [&](char16_t u) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        bytes.push_back(little ? lo : hi);
        bytes.push_back(little ? hi : lo);
    };
    put(0xFEFF);
    for (const char16_t u : text) put(u);
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using TempFolder = ::TestMain::TempFolder;

}  // namespace BrakkaTest
