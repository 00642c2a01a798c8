// A second file with a message class of the same name in an anonymous
// namespace as MessagingLifetimeTests.cpp: two classes, one id.
#include "qelcore/messaging/Message.h"

namespace {
struct SameNameMessage : qelcore::messaging::MessageImpl<SameNameMessage> {};
}  // namespace

qelcore::messaging::MessageID PeerSameNameMessageID() { return SameNameMessage::StaticMessageID(); }
