#pragma once
// The counting and identity every object of the guided-edit library gives the
// class factory: the platform's count (the object goes with its last
// reference) and a QueryInterface that answers only the object's own
// interface, with itself and no reference taken. The root id is not answered:
// the registration table asks each class for its own interface alone.
#include "qelcore/classref/Unknown.h"

namespace GEW {

template <class Base, class Interface = Base>
class CountedObject : public qelcore::classref::UnknownImpl<Base> {
public:
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override {
        if (!out) return qelcore::classref::kResult_NoInterface;
        if (iid == Interface::GetIID()) {
            *out = static_cast<Interface*>(this);
            return qelcore::classref::kResult_OK;
        }
        *out = nullptr;
        return qelcore::classref::kResult_NoInterface;
    }

protected:
    CountedObject() = default;
    ~CountedObject() override = default;
};

}  // namespace GEW
