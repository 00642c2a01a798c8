#pragma once
// Objects that the serializer writes and reads back by class id. The writer
// stores the class id, class name and version with the object's own entries;
// the reader creates the object through the class factory from the stored
// class id and hands it the stored version.
#include <cstdint>

#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/ImmutableString.h"

namespace BE {

class DataReader;
class DataWriter;

class ISerializeable : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // Writes the object's entries and version into the dictionary the sink
    // stands for (the object is not wrapped with its class id).
    virtual void SerializeToSink(DataWriter& sink) const;
    virtual void SerializeIn(std::uint32_t version, DataReader& reader) = 0;
    virtual void SerializeOut(DataWriter& writer) const = 0;
    virtual std::uint32_t GetVersion() const = 0;
    virtual qelcore::classref::ClassID GetClassID() = 0;
    virtual qelcore::utility::ImmutableString GetClassNameW() = 0;
};

using ISerializeableRef = qelcore::classref::InterfaceRef<ISerializeable>;

}  // namespace BE
