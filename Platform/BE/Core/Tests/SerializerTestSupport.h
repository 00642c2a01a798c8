#pragma once
// Shared helpers of the serializer tests: a temporary folder and writer and
// reader objects made the way callers make them, through the class factory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BE/Serialization/XMLFile.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace BE::testing {

class TempFolder {
public:
    TempFolder() : TempFolder(std::filesystem::temp_directory_path().string()) {}
    explicit TempFolder(const std::string& base) {
        std::string pattern = base + "/be-tests-XXXXXX";
        mPath = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }
    qelcore::utility::PlatformString WideFile(const std::string& name) const {
        return qelcore::utility::UTF8to16(File(name));
    }

private:
    std::string mPath;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline IXMLFileWriterRef MakeWriter() {
    return qelcore::classref::CreateClassInstanceRef<IXMLFileWriter>(kXMLFileWriterClassID);
}

inline IXMLFileReaderRef MakeReader() {
    return qelcore::classref::CreateClassInstanceRef<IXMLFileReader>(kXMLFileReaderClassID);
}

}  // namespace BE::testing
