#pragma once
// Starts the UI framework for the process: the calling thread becomes the UI
// thread and message boxes answer through the framework. One per process,
// made by the start-up code before any window.
namespace Tuvex {

class Initializer {
public:
    Initializer();
    virtual ~Initializer();
    Initializer(const Initializer&) = delete;
    Initializer& operator=(const Initializer&) = delete;
};

}  // namespace Tuvex
