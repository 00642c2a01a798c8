/*
 * Keeps two separate undo histories, one for rich titles and one for Tilecast, each a pair of name
 * lists behind a singleton made on first request. Steps are only names: undoing moves the newest
 * name to the other list and does no editing itself. Each change is broadcast on the history's own
 * station in a message without details, so a listener has to ask the stack for its state.
 */
#include "Dravo/ToolUndoStacks.h"

#include "StandInSingleton.h"
#include "qelcore/messaging/Messaging.h"

namespace Dravo {

namespace {

// Has no general definition, so a Stack whose message type lacks a specialization below does not
// build.
template <class Changed>
const qelcore::utility::ImmutableString& StationOf();
template <>
const qelcore::utility::ImmutableString& StationOf<RichTitleUndoStackChangedMessage>() {
    return GetRichTitleUndoStation();
}
template <>
const qelcore::utility::ImmutableString& StationOf<TilecastUndoStackChangedMessage>() {
    return GetTilecastUndoStation();
}

template <class Changed>
class Stack final : public qelcore::classref::UnknownImpl<ToolUndoStack> {
public:
    bool CanUndo() const override { return !mUndo.empty(); }
    bool CanRedo() const override { return !mRedo.empty(); }
    void Push(const qelcore::utility::PlatformString& name) override {
        // Bounded like any editor history: the oldest steps go first.
        if (mUndo.size() >= kMaxSteps) mUndo.erase(mUndo.begin());
        mUndo.push_back(name);
        // A new step ends the redo branch. This also keeps both lists together within kMaxSteps,
        // because Move only shifts names between them.
        mRedo.clear();
        Announce();
    }
    bool Undo() override { return Move(mUndo, mRedo); }
    bool Redo() override { return Move(mRedo, mUndo); }
    std::vector<qelcore::utility::PlatformString> GetUndoNames() const override { return mUndo; }
    void Reset() override {
        mUndo.clear();
        mRedo.clear();
        // Sent even if both lists were already empty.
        Announce();
    }

private:
    static constexpr std::size_t kMaxSteps = 1000;
    // The newest name is at the back of both lists. With undo holding A, B and redo empty, Undo
    // leaves A in one and B in the other, and Redo puts B back. An empty source gives false and
    // sends nothing.
    bool Move(std::vector<qelcore::utility::PlatformString>& from, std::vector<qelcore::utility::PlatformString>& to) {
        if (from.empty()) return false;
        to.push_back(from.back());
        from.pop_back();
        Announce();
        return true;
    }
    // Called after the lists have changed, so a listener that reads the stack at once sees the new
    // state.
    static void Announce() { qelcore::messaging::BroadcastMessage(StationOf<Changed>(), Changed()); }

    std::vector<qelcore::utility::PlatformString> mUndo;
    std::vector<qelcore::utility::PlatformString> mRedo;
};

using RichTitleStack = Detail::StandInSingleton<ToolUndoStack, Stack<RichTitleUndoStackChangedMessage>>;
using TilecastStack = Detail::StandInSingleton<ToolUndoStack, Stack<TilecastUndoStackChangedMessage>>;

RichTitleStack& RichTitles() {
    static RichTitleStack single;
    return single;
}
TilecastStack& Tilecast() {
    static TilecastStack single;
    return single;
}

}  // namespace

const qelcore::utility::Guid& ToolUndoStack::GetIID() {
    static const qelcore::utility::Guid id("{8B2F5D46-0E91-4C37-A5D8-3E6C1B7F92A0}");
    return id;
}

const qelcore::utility::ImmutableString& GetRichTitleUndoStation() {
    static const qelcore::utility::ImmutableString s("Dravo.RichTitleUndo");
    return s;
}
const qelcore::utility::ImmutableString& GetTilecastUndoStation() {
    static const qelcore::utility::ImmutableString s("Dravo.TilecastUndo");
    return s;
}

BE::Ref<ToolUndoStack> RichTitleUndoStack::Instance() { return RichTitles().Get(); }
BE::Ref<ToolUndoStack> TilecastUndoStack::Instance() { return Tilecast().Get(); }

namespace Testing {
// Hides the stack without dropping it: its steps are there again once absent is set back to false.
void SetRichTitleUndoStackAbsent(bool absent) { RichTitles().SetAbsent(absent); }
void SetTilecastUndoStackAbsent(bool absent) { Tilecast().SetAbsent(absent); }
// Drops both instances without a broadcast and clears the absent flags. References already handed
// out keep the old stacks.
void ResetToolUndoStacks() {
    RichTitles().Reset();
    Tilecast().Reset();
}
}  // namespace Testing

}  // namespace Dravo
