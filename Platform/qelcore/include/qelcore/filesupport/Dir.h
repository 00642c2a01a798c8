#pragma once
// Well-known folders of the process.
#include "qelcore/utility/PlatformString.h"

namespace qelcore::filesupport {

class Dir {
public:
    explicit Dir(utility::PlatformString path) : mPath(std::move(path)) {}
    // The folder of the running executable.
    static Dir AppDir();
    // The folder path, ending with "/".
    const utility::PlatformString& FullPath() const { return mPath; }

private:
    utility::PlatformString mPath;
};

}  // namespace qelcore::filesupport
