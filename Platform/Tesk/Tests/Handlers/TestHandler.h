#pragma once
// A small handler library for the handler-module tests: its module, an
// exception and a message class that must keep their types across the
// library boundary.
#include <stdexcept>

#include "Tesk/Module.h"
#include "qelcore/messaging/Message.h"

namespace TestHandler {

inline constexpr char16_t kModuleID[] = u"Tesk.Test.Handler";

class HandlerModule : public Tesk::Module {
public:
    explicit HandlerModule(Tesk::ModuleID id);
    ~HandlerModule() override;
    // Made and destroyed so far, and whether the factory ran before.
    static int Made();
    static int Destroyed();
};

class HandlerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HandlerMessage : public qelcore::messaging::MessageImpl<HandlerMessage> {
public:
    explicit HandlerMessage(int value) : mValue(value) {}
    int GetValue() const { return mValue; }

private:
    int mValue;
};

// Throws HandlerError from inside the library.
[[noreturn]] void Throw();
// Broadcasts a HandlerMessage from inside the library.
void Broadcast(int value);

}  // namespace TestHandler
