#pragma once
// The media layer's table of platform windows it depends on. Recorded: tests
// read which windows are registered and every call in order.
#include <string>
#include <vector>

namespace Pell {

class PlatformWindowManager {
public:
    using Handle = void*;  // a Windows HWND
    static void Register(Handle window);
    static void RemoveDependency(Handle window);
    static bool IsRegistered(Handle window);
    // "register" / "remove" with the window, in call order.
    struct Call {
        std::string what;
        Handle window;
    };
    static const std::vector<Call>& GetCalls();
    static void Reset();
};

}  // namespace Pell
