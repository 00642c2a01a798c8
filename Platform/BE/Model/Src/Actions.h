#pragma once
// Action objects: a function run inside the executor's transaction, and the
// compound of several actions that succeeds or fails as a whole.
#include <functional>
#include <vector>

#include "BE/IAction.h"

namespace BE::Model {

using qelcore::classref::UnknownImpl;

class FunctionAction final : public UnknownImpl<IAction> {
public:
    explicit FunctionAction(std::function<bool()> fn) : mFn(std::move(fn)) {}
    bool Do() override { return mFn ? mFn() : false; }

private:
    std::function<bool()> mFn;
};

class CompoundAction final : public UnknownImpl<IAction, ICompoundAction> {
public:
    bool Do() override;
    void AddAction(const Ref<IAction>& action) override {
        if (action) mActions.push_back(action);
    }
    bool IsEmpty() const override { return mActions.empty(); }
    std::size_t GetActionCount() const override { return mActions.size(); }

private:
    std::vector<Ref<IAction>> mActions;
};

Ref<IAction> MakeAction(std::function<bool()> fn);

}  // namespace BE::Model
