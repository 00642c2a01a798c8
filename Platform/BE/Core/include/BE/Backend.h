#pragma once
// The back end's root object. Its services are reached by asking it for
// their interfaces, for example the preferences:
//
//   qelcore::classref::InterfaceRef<BE::IProperties> properties(BE::GetBackend());
//   if (!properties) throw qelcore::classref::NullInterfaceException();
#include "qelcore/classref/Unknown.h"

namespace BE {

class IBackend : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();
};

using IBackendRef = qelcore::classref::InterfaceRef<IBackend>;

// The process's back end, built on first use (its preference store reads the
// user's preference file then).
IBackendRef GetBackend();

// Installs another back end (tests, and embedders that bring their own);
// an empty reference goes back to the built-in one, built afresh on next use.
void SetBackend(IBackendRef backend);

// Drops the process's back end; the preference store saves what is pending
// when the last reference goes. The next GetBackend builds a new one, which
// reads the preference file again, as after a restart.
void ResetBackend();

// A back end that answers no service interface (for tests of callers that
// must cope with a missing preference interface).
IBackendRef CreateBackendWithoutServices();

}  // namespace BE
