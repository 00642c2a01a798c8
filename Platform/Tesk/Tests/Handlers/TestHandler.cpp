/*
 * Registers a factory while the library loads, so that the loader can make its module by id. Two
 * counters shared by all instances follow construction and destruction and outlast each module;
 * the free functions throw and broadcast from inside the library.
 */
#include "TestHandler.h"

#include "qelcore/messaging/Messaging.h"

namespace TestHandler {

namespace {
int gMade = 0;
int gDestroyed = 0;
// Registered while the library loads, as handler libraries do.
const bool kRegistered = Tesk::Module::RegisterFactory(
    kModuleID, [](const Tesk::ModuleID& id) -> Tesk::Module* { return new HandlerModule(id); });
}  // namespace

HandlerModule::HandlerModule(Tesk::ModuleID id) : Tesk::Module(std::move(id)) { ++gMade; }
HandlerModule::~HandlerModule() { ++gDestroyed; }
// Both branches add zero, so the result is gMade alone.
int HandlerModule::Made() { return gMade + (kRegistered ? 0 : 0); }
int HandlerModule::Destroyed() { return gDestroyed; }

void Throw() { throw HandlerError("from the handler library"); }

void Broadcast(int value) {
    qelcore::messaging::BroadcastMessage(qelcore::utility::ImmutableString("Tesk.Test.Handler"), HandlerMessage(value));
}

}  // namespace TestHandler
