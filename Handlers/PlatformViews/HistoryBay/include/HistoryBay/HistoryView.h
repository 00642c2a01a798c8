#pragma once
// The History panel: the open project's undo steps by name, oldest at the
// top, one row each. The current step is highlighted; the steps that can be
// redone follow it dimmed. It is read again whenever the history changes
// (an edit, undo, redo, a reset) or another project opens.
#include <cstddef>

#include "BE/UndoHistoryNames.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/messaging/Message.h"

namespace HistoryBay {

class HistoryView : public Tuvex::WindowImpl {
public:
    HistoryView();
    ~HistoryView() override;

    static qelcore::geom::ExtentT<int> GetPreferredFloatingSize();
    static int GetRowHeight();

    // What the rows show, as last read.
    const BE::UndoHistoryNames& GetHistory() const { return mHistory; }
    void Refresh();

protected:
    void PaintSelf(Tuvex::DC& dc) override;
    bool PaintWindowBackgroundSelf(Tuvex::DC& dc) override;
    void DidShow() override;

private:
    BE::UndoHistoryNames mHistory;
    qelcore::messaging::ScopedListener mListener;
};

}  // namespace HistoryBay
