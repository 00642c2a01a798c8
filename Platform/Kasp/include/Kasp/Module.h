#pragma once
// A library's module: made from its instance handle when it starts, it is
// where the library's pictures and localised resources are looked up. The UI
// framework's module (Tuvex::Module) is this one with the pictures attached.
#include <memory>

namespace Kasp {

class Module {
public:
    explicit Module(void* instance) : mInstance(instance) {}
    void* GetInstance() const { return mInstance; }

    // Puts a new module for the instance into the holder; true when it did.
    static bool Create(void* instance, std::shared_ptr<Module>& holder) {
        holder = std::make_shared<Module>(instance);
        return true;
    }

private:
    void* mInstance;
};

}  // namespace Kasp
