#include "LayoutValidityFlag.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "BE/Backend.h"
#include "BE/Serialization/XMLFile.h"
#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/messaging/Messaging.h"

namespace WSP::detail {

namespace {
const auto kIsLayoutValidKey = qelcore::utility::ImmutableString::CreateStatic("WSP.LayoutManager.IsLayoutValid");
const auto kKnownLayoutKey = qelcore::utility::ImmutableString::CreateStatic("WSP.LayoutManager.KnownLayout");

// 64-bit FNV-1a of the file's bytes; 0 for a file that cannot be read (or
// is no regular file: a named pipe there is not waited on). A file larger
// than the layout reader takes is not known to load, and is not read: its
// load refuses it by its size as well.
std::uint64_t ContentHash(const std::string& path) {
    const qelcore::filesupport::OwnFile file = qelcore::filesupport::OwnFile::Open(path, O_RDONLY);
    if (!file.IsOpen()) return 0;
    struct stat info {};
    if (::fstat(file.Fd(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) > BE::kMaxDocumentBytes) return 0;
    std::uint64_t hash = 14695981039346656037ull;
    unsigned char buffer[64 * 1024];
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(file.Fd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return 0;
        if (n == 0) return hash;
        total += static_cast<std::uint64_t>(n);
        if (total > BE::kMaxDocumentBytes) return 0;  // grew while it was read
        for (ssize_t i = 0; i < n; ++i) hash = (hash ^ buffer[i]) * 1099511628211ull;
    }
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
