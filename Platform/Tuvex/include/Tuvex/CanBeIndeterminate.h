#pragma once
// A control that can show a mixed ("indeterminate") value, as when several
// selected items disagree.
namespace Tuvex {

class CanBeIndeterminate {
public:
    virtual ~CanBeIndeterminate() = default;

    virtual bool IsIndeterminate() const { return mIndeterminate; }
    // Stores the flag; when it changed and notify is true, tells the control.
    virtual void SetIndeterminate(bool indeterminate, bool notify) {
        if (indeterminate == mIndeterminate) return;
        mIndeterminate = indeterminate;
        if (notify) NotifyIndeterminateChanged(indeterminate);
    }

protected:
    virtual void NotifyIndeterminateChanged(bool indeterminate) {}

private:
    bool mIndeterminate = false;
};

}  // namespace Tuvex
