#pragma once
// The editor's state saved as it stands, to try something from it and come
// back: the test process is forked, the copy (the whole editor, its project
// and its windows, as they are) does the work and writes what it found to a
// pipe, and ends without tearing anything down; the process it came from
// goes on untouched. A copy made while another thread runs would lack that
// thread, so it is made only while the UI thread is the process's only one
// (the explorer's decoders keep none); files a copy writes are its own to
// undo once it has ended: the files of the folder the editor writes the
// user's files into (configuration, data, documents) are put back as they
// were, new ones removed, so that a movie a copy saved is not there for the
// next copy's save to ask about.
#include <functional>
#include <string>

namespace GEW::Explorer {

struct CopyRun {
    bool ran = false;  // the copy ran and ended by itself
    std::string output;
    std::string error;  // why it did not run, or how it ended otherwise
    double cpuSeconds = 0;  // the copy's own
};

// Runs work in a copy of this process and answers what it returned; the
// files under keptFolder (none: no folder) are as before afterwards.
CopyRun RunInCopy(const std::function<std::string()>& work, const std::string& keptFolder = {});

// The threads the process runs now.
int ThreadCount();

}  // namespace GEW::Explorer
