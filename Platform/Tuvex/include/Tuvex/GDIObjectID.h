#pragma once
// Names a theme object (a colour or a font) by its theme key, such as
// "colors.kasp.light.blue" or "fonts.app.normal". Default-constructed ids are
// invalid.
#include <string>

#include "qelcore/utility/ImmutableString.h"
#include "qelcore/utility/PlatformString.h"

namespace Tuvex {

class GDIObjectID {
public:
    GDIObjectID() = default;
    explicit GDIObjectID(std::string key) : mKey(std::move(key)) {}
    explicit GDIObjectID(const char* key) : mKey(key ? key : "") {}
    // Wide theme keys (ASCII, as every theme key is) and interned ones.
    explicit GDIObjectID(const char16_t* key) : GDIObjectID(qelcore::utility::PlatformString(key ? key : u"")) {}
    explicit GDIObjectID(const qelcore::utility::PlatformString& key);
    explicit GDIObjectID(const qelcore::utility::ImmutableString& key) : mKey(key.str()) {}

    bool IsValid() const { return !mKey.empty(); }
    const std::string& GetKey() const { return mKey; }
    friend bool operator==(const GDIObjectID&, const GDIObjectID&) = default;
    friend bool operator<(const GDIObjectID& a, const GDIObjectID& b) { return a.mKey < b.mKey; }

private:
    std::string mKey;
};

}  // namespace Tuvex
