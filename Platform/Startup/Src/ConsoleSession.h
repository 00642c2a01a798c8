#pragma once
// "--console": the developer console in a top-level window. The console's
// handler library is loaded through the handler system; its window is made by
// class id and placed as the workspace would place a view.
#include <cstdio>
#include <string>

#include "Workspace/IWSPView.h"

namespace Tuvex {
class EditControl;
class OSWindow;
}  // namespace Tuvex

namespace Startup {

class ConsoleSession {
public:
    ConsoleSession() = default;
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    // Loads the console and shows it; false with the reason when it cannot.
    bool Open(std::string& why);
    // Types one line into the command field and presses Return.
    void TypeLine(const std::u16string& line);
    // The output area's text, with "\n" line ends.
    std::string GetOutputText() const;

private:
    qelcore::classref::InterfaceRef<WSP::IWSPView> mView;
    Tuvex::OSWindow* mWindow = nullptr;
    Tuvex::EditControl* mOutput = nullptr;
    Tuvex::EditControl* mField = nullptr;
    bool mStartedHandlers = false;
};

}  // namespace Startup
