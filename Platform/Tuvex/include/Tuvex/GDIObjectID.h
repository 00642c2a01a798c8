#pragma once
// Names a theme object (a colour or a font) by its theme key, such as
// "colors.kasp.light.blue" or "fonts.app.normal". Default-constructed ids are
// invalid.
#include <string>

namespace Tuvex {

class GDIObjectID {
public:
    GDIObjectID() = default;
    explicit GDIObjectID(std::string key) : mKey(std::move(key)) {}
    explicit GDIObjectID(const char* key) : mKey(key ? key : "") {}

    bool IsValid() const { return !mKey.empty(); }
    const std::string& GetKey() const { return mKey; }
    friend bool operator==(const GDIObjectID&, const GDIObjectID&) = default;
    friend bool operator<(const GDIObjectID& a, const GDIObjectID& b) { return a.mKey < b.mKey; }

private:
    std::string mKey;
};

}  // namespace Tuvex
