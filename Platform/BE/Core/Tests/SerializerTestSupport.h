#pragma once
// Shared helpers of the serializer tests: the temporary folder, and writer and
// reader objects made the way callers make them, through the class factory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BE/Serialization/XMLFile.h"
#include "TestMain/TempFolder.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace BE::testing {

using TempFolder = ::TestMain::TempFolder;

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
