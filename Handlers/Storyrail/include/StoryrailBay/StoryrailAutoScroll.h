#pragma once
// The edge auto-scroll the model drives while something is dragged near a
// side of the storyboard. The handler window lends its scroll bar through a
// target it owns; the model keeps only a weak reference to that target.
#include <memory>

namespace Tuvex {
class ScrollBar;
}

namespace StoryrailBay {

class StoryrailAutoScrollTarget {
public:
    virtual ~StoryrailAutoScrollTarget() = default;
    virtual bool IsInAutoScrollMode() const = 0;
    virtual void StartAutoScroll(bool leftward, unsigned delay) = 0;
    virtual void ChangeAutoScrollDelay(unsigned delay) = 0;
    virtual void StopAutoScroll() = 0;
};

// A scroll bar's own external auto-scroll; nothing once the bar is gone.
class ScrollBarAutoScroll final : public StoryrailAutoScrollTarget {
public:
    explicit ScrollBarAutoScroll(std::weak_ptr<Tuvex::ScrollBar> bar) : mBar(std::move(bar)) {}
    bool IsInAutoScrollMode() const override;
    void StartAutoScroll(bool leftward, unsigned delay) override;
    void ChangeAutoScrollDelay(unsigned delay) override;
    void StopAutoScroll() override;

private:
    std::weak_ptr<Tuvex::ScrollBar> mBar;
};

}  // namespace StoryrailBay
