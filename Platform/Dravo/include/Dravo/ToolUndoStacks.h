#pragma once
// The undo histories that the motion-title editor and the collage tool keep
// apart from the project's: named steps, undone and redone in order. Each
// change broadcasts its message on its station (RichTitleUndoStackChangedMessage
// on "Dravo.RichTitleUndo", TilecastUndoStackChangedMessage on "Dravo.TilecastUndo").
#include <string>
#include <vector>

#include "BE/ModelTypes.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Dravo {

class ToolUndoStack : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    // A new step (the redo steps are dropped).
    virtual void Push(const qelcore::utility::PlatformString& name) = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    virtual std::vector<qelcore::utility::PlatformString> GetUndoNames() const = 0;
    virtual void Reset() = 0;
};

class RichTitleUndoStack {
public:
    // Empty while made absent.
    static BE::Ref<ToolUndoStack> Instance();
};

class TilecastUndoStack {
public:
    static BE::Ref<ToolUndoStack> Instance();
};

const qelcore::utility::ImmutableString& GetRichTitleUndoStation();
const qelcore::utility::ImmutableString& GetTilecastUndoStation();

class RichTitleUndoStackChangedMessage : public qelcore::messaging::MessageImpl<RichTitleUndoStackChangedMessage> {};
class TilecastUndoStackChangedMessage : public qelcore::messaging::MessageImpl<TilecastUndoStackChangedMessage> {};
// Asks the bars that show Undo and Redo to read their history again.
class RefreshUndoButtonsMessage : public qelcore::messaging::MessageImpl<RefreshUndoButtonsMessage> {};

namespace Testing {
void SetRichTitleUndoStackAbsent(bool absent);
void SetTilecastUndoStackAbsent(bool absent);
void ResetToolUndoStacks();
}  // namespace Testing

}  // namespace Dravo
