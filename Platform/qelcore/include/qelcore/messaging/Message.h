#pragma once
// Messages and listeners. A message's type id is a hash of its class's
// run-time type name, computed once per class; receivers compare ids.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "qelcore/utility/ImmutableString.h"

namespace qelcore::messaging {

using MessageID = std::uint32_t;

// FNV-1a of the name; stable across runs and libraries.
MessageID HashMessageTypeNameToMessageID(const char* typeName);

class Message {
public:
    virtual ~Message() = default;
    virtual MessageID GetMessageID() const = 0;
    // A copy for posted delivery.
    virtual std::unique_ptr<Message> Clone() const = 0;

    template <class M>
    bool Is() const { return GetMessageID() == M::StaticMessageID(); }
    template <class M>
    const M* As() const { return Is<M>() ? static_cast<const M*>(this) : nullptr; }
};

// Base of concrete messages: struct MyMessage : MessageImpl<MyMessage> { ... };
template <class Derived, class Base = Message>
class MessageImpl : public Base {
public:
    using Base::Base;
    static MessageID StaticMessageID() {
        static const MessageID id = HashMessageTypeNameToMessageID(typeid(Derived).name());
        return id;
    }
    MessageID GetMessageID() const override { return StaticMessageID(); }
    std::unique_ptr<Message> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A receiver. It leaves every station it listens on when destroyed. Copying a
// listener does not copy its registrations.
class Listener {
public:
    Listener() = default;
    Listener(const Listener&) {}
    Listener& operator=(const Listener&) { return *this; }
    virtual ~Listener();

    virtual void ListenToMessage(const Message& message) = 0;

private:
    friend class StationRegistry;
    std::vector<utility::ImmutableString> mStations;  // guarded by the registry's lock
};

}  // namespace qelcore::messaging
