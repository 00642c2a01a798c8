#include "LayoutValidityFlag.h"

#include <fstream>
#include <iterator>

#include "BE/Backend.h"
#include "qelcore/messaging/Messaging.h"

namespace WSP::detail {

namespace {
const auto kIsLayoutValidKey = qelcore::utility::ImmutableString::CreateStatic("WSP.LayoutManager.IsLayoutValid");
const auto kKnownLayoutKey = qelcore::utility::ImmutableString::CreateStatic("WSP.LayoutManager.KnownLayout");

// 64-bit FNV-1a of the file's bytes; 0 for a file that cannot be read.
std::uint64_t ContentHash(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::uint64_t hash = 14695981039346656037ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
        hash = (hash ^ static_cast<unsigned char>(*it)) * 1099511628211ull;
    return hash;
}
}  // namespace

LayoutValidityFlag::LayoutValidityFlag() : mProperties(BE::GetBackend()) {
    if (!mProperties) throw qelcore::classref::NullInterfaceException();
}

bool LayoutValidityFlag::ReadBool(const qelcore::utility::ImmutableString& key) {
    BE::SerializeableValue value(false);
    mProperties->GetValue(key, value);
    return value.GetBool();
}

bool LayoutValidityFlag::Read() { return ReadBool(kIsLayoutValidKey); }

void LayoutValidityFlag::Write(bool valid, bool durable) {
    if (mProperties->IsReadOnly(kIsLayoutValidKey)) {
        if (!mWarned)
            qelcore::messaging::PostMessageToUIThread(mProperties->GetWarningStation(),
                                                      BE::OverrideReadOnlyPropertyWarningMessage());
        mWarned = true;
        return;
    }
    mProperties->SetValue(kIsLayoutValidKey, BE::SerializeableValue(valid), durable);
}

bool LayoutValidityFlag::IsKnownToLoad(const std::string& path) {
    BE::SerializeableValue known(std::uint64_t{0});
    if (!Read() || !mProperties->GetValue(kKnownLayoutKey, known)) return false;
    const std::uint64_t hash = ContentHash(path);
    return hash != 0 && hash == known.GetUInt64();
}

void LayoutValidityFlag::RecordKnownToLoad(const std::string& path) {
    if (const std::uint64_t hash = ContentHash(path))
        mProperties->SetValue(kKnownLayoutKey, BE::SerializeableValue(hash), false);
}

}  // namespace WSP::detail
