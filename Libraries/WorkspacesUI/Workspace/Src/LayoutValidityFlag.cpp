#include "LayoutValidityFlag.h"

#include "BE/Backend.h"
#include "qelcore/messaging/Messaging.h"

namespace WSP::detail {

namespace {
const auto kIsLayoutValidKey = qelcore::utility::ImmutableString::CreateStatic("WSP.LayoutManager.IsLayoutValid");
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

void LayoutValidityFlag::Write(bool valid) {
    if (mProperties->IsReadOnly(kIsLayoutValidKey)) {
        if (!mWarned)
            qelcore::messaging::PostMessageToUIThread(mProperties->GetWarningStation(),
                                                      BE::OverrideReadOnlyPropertyWarningMessage());
        mWarned = true;
        return;
    }
    // Saved at once: the flag is only worth anything if it survives a crash.
    mProperties->SetValue(kIsLayoutValidKey, BE::SerializeableValue(valid), true);
}

}  // namespace WSP::detail
