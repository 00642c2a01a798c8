#pragma once
// A test that takes a serializer class away, or registers its own under the
// class's id, has the usual one registered again when it ends, whatever it
// asserted on the way.
#include "BE/Serialization/XMLFile.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/Guid.h"

namespace BE::Testing {

class UsualSerializerClassAtTheEnd {
public:
    explicit UsualSerializerClassAtTheEnd(const qelcore::utility::Guid& classID) : mClassID(classID) {}
    ~UsualSerializerClassAtTheEnd() {
        qelcore::classref::ClassFactory::UnregisterClass(mClassID);
        RegisterSerializerClasses();
    }
    UsualSerializerClassAtTheEnd(const UsualSerializerClassAtTheEnd&) = delete;
    UsualSerializerClassAtTheEnd& operator=(const UsualSerializerClassAtTheEnd&) = delete;

private:
    qelcore::utility::Guid mClassID;
};

}  // namespace BE::Testing
