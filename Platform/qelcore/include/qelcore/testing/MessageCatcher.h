/*
 * Keeps a clone of each message its station delivers, in delivery order, so a test can count or
 * inspect them by type after the broadcast has returned.
 */
#pragma once
// Test support: records every message delivered on one station.
#include <memory>
#include <vector>

#include "qelcore/messaging/Messaging.h"

namespace qelcore::testing {

class MessageCatcher {
public:
    explicit MessageCatcher(const utility::ImmutableString& station)
        : mListener(station, [this](const messaging::Message& m) { mMessages.push_back(m.Clone()); }) {}
    explicit MessageCatcher(const char* station) : MessageCatcher(utility::ImmutableString(station)) {}
    // The handler captures this, so the catcher must stay at the address where it was built.
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    std::size_t Count() const { return mMessages.size(); }
    // Compares exact ids: a class derived from M through MessageImpl has its own id and isn't
    // counted.
    template <class M>
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& m : mMessages) n += m->Is<M>() ? 1 : 0;
        return n;
    }
    // Newest match, or nullptr; the list owns it, so the pointer survives later deliveries but not
    // Clear.
    template <class M>
    const M* Last() const {
        for (auto it = mMessages.rbegin(); it != mMessages.rend(); ++it)
            if (const M* m = (*it)->As<M>()) return m;
        return nullptr;
    }
    const std::vector<std::unique_ptr<messaging::Message>>& Messages() const { return mMessages; }
    void Clear() { mMessages.clear(); }

private:
    std::vector<std::unique_ptr<messaging::Message>> mMessages;
    messaging::ScopedListener mListener;  // last: leaves the station before the list goes
};

}  // namespace qelcore::testing
