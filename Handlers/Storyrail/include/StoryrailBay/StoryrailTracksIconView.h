#pragma once
// A narrow strip meant for the left of the storyboard's rows: one toggle
// button per row (title, video, music) centred on its row, over the rows'
// separators. A button starts toggled when its track is muted; afterwards a
// click changes only its own look. Nothing in the editor places it yet.
#include <memory>

#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/SubView.h"
#include "Tuvex/ThemeButton.h"

namespace StoryrailBay {

class StoryrailTracksIconView : public Tuvex::SubView {
public:
    // The buttons, in the order of the rows they stand on.
    enum class Row { kTitle = 0, kVideo = 1, kMusic = 2 };
    static constexpr int kRowCount = 3;

    explicit StoryrailTracksIconView(Tuvex::ViewBase* parent);
    ~StoryrailTracksIconView() override;

    Tuvex::ThemeButton& GetButton(Row row) const { return *mButtons[int(row)]; }

protected:
    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Rect& bounds) override;
    void PaintSelf(Tuvex::DC& dc) override;

private:
    Rect ButtonRect(Row row) const;

    Tuvex::Bitmap mNormal[kRowCount];
    Tuvex::Bitmap mToggled[kRowCount];
    std::unique_ptr<Tuvex::ThemeButton> mButtons[kRowCount];
};

}  // namespace StoryrailBay
