#pragma once
// Test support: records every message delivered on one station.
#include <memory>
#include <vector>

#include "qelcore/messaging/Messaging.h"

namespace qelcore::testing {

class MessageCatcher : public messaging::Listener {
public:
    explicit MessageCatcher(utility::ImmutableString station) : mStation(std::move(station)) {
        messaging::AddListener(mStation, this);
    }
    explicit MessageCatcher(const char* station) : MessageCatcher(utility::ImmutableString(station)) {}
    ~MessageCatcher() override { messaging::RemoveListener(mStation, this); }

    void ListenToMessage(const messaging::Message& message) override { mMessages.push_back(message.Clone()); }

    std::size_t Count() const { return mMessages.size(); }
    template <class M>
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& m : mMessages) n += m->Is<M>() ? 1 : 0;
        return n;
    }
    template <class M>
    const M* Last() const {
        for (auto it = mMessages.rbegin(); it != mMessages.rend(); ++it)
            if (const M* m = (*it)->As<M>()) return m;
        return nullptr;
    }
    const std::vector<std::unique_ptr<messaging::Message>>& Messages() const { return mMessages; }
    void Clear() { mMessages.clear(); }

private:
    utility::ImmutableString mStation;
    std::vector<std::unique_ptr<messaging::Message>> mMessages;
};

}  // namespace qelcore::testing
