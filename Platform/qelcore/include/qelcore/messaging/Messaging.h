#pragma once
// Stations: named broadcast channels.
//
// - BroadcastMessage delivers synchronously to the listeners registered when
//   it starts; broadcasts may nest. A listener added during a broadcast misses
//   that message; one removed during it is not called after its removal.
// - Adding the same listener twice to one station is one registration.
// - Adding to a station nobody registered creates it; broadcasting, posting or
//   removing on an unknown or disposed station does nothing.
// - PostMessageToUIThread queues a copy that the UI thread's loop delivers
//   later, in posting order (see qelcore/threads/MainThread.h).
// - Threads: broadcasting, adding and removing listeners and disposing of a
//   station belong to the UI thread (a call from another thread is an assert
//   report); registering stations and posting may come from any thread.
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace qelcore::messaging {

using utility::ImmutableString;

void RegisterStation(const ImmutableString& station);
// A fresh station with a name no other call returns. Disposed of, it leaves
// the registry, and its name takes no listeners and no messages after.
ImmutableString RegisterUniqueStation();
// Removes every listener; later broadcasts and adds do nothing until the name
// is registered again. Disposing twice is harmless.
void DisposeStation(const ImmutableString& station);
bool StationExists(const ImmutableString& station);

void AddListener(const ImmutableString& station, Listener* listener);
void RemoveListener(const ImmutableString& station, Listener* listener);
std::size_t GetListenerCount(const ImmutableString& station);

void BroadcastMessage(const ImmutableString& station, const Message& message);
void PostMessageToUIThread(const ImmutableString& station, const Message& message);

}  // namespace qelcore::messaging
