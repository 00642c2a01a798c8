#pragma once
// One editor as "--headless --demo" assembles it (the editor bench with the
// real guided edits, every view from the handler loader) on the explorer's
// desk, a user and a follower at it, and one guided edit started from its
// card in the guided-edit list.
#include <cstdint>
#include <memory>
#include <string>

#include "EditorBench/EditorBench.h"
#include "GuidedEditExplorer/Desk.h"
#include "GuidedEditExplorer/Follower.h"
#include "GuidedEditExplorer/User.h"

namespace GEW::Explorer {

class Session {
public:
    explicit Session(std::int32_t editCommand);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The editor came up and the card started its edit.
    bool IsReady() const { return mReady; }
    const std::string& GetError() const { return mError; }
    std::int32_t GetEdit() const { return mEdit; }

    EditorBench::Bench& Editor() { return *mEditor; }
    User& GetUser() { return *mUser; }
    Follower& GetFollower() { return *mFollower; }
    Desk& GetDesk() { return mDesk.Get(); }

private:
    bool PickCard();

    std::int32_t mEdit;
    Desk::Installed mDesk;
    std::unique_ptr<EditorBench::Bench> mEditor;
    std::unique_ptr<User> mUser;
    std::unique_ptr<Follower> mFollower;
    bool mReady = false;
    std::string mError;
};

}  // namespace GEW::Explorer
