/*
 * Writes an object to a sink by setting its version first and then letting the object put out its
 * content.
 */
#include "BE/Serialization/ISerializeable.h"

#include "BE/Serialization/DataWriter.h"

namespace BE {

const qelcore::classref::InterfaceID& ISerializeable::GetIID() {
    static const qelcore::classref::InterfaceID id("{EE7A11B2-FC5F-4E22-BA2E-6C5D9340CDBD}");
    return id;
}

void ISerializeable::SerializeToSink(DataWriter& sink) const {
    sink.SetVersion(GetVersion());
    SerializeOut(sink);
}

}  // namespace BE
