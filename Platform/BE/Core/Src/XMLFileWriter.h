/*
 * Declares the writer and reader behind the XML file interfaces, each holding its document through
 * a shared pointer. The writer has a document from construction on, the reader only after a
 * successful read.
 */
#pragma once
#include <memory>

#include "BE/Serialization/XMLFile.h"
#include "SerializedNode.h"
#include "qelcore/classref/Unknown.h"

namespace BE::detail {

class XMLFileWriter : public qelcore::classref::UnknownImpl<IXMLFileWriter> {
public:
    XMLFileWriter();

    std::shared_ptr<DataWriter> GetRootDataWriter() override;
    Status WriteToFile(const qelcore::utility::PlatformString& path) override;
    Status WriteToString(std::string& text) override;

private:
    // Must stay above mRoot, whose initialiser uses it.
    std::shared_ptr<WriteDocument> mDocument;
    std::shared_ptr<DataWriter> mRoot;
};

class XMLFileReader : public qelcore::classref::UnknownImpl<IXMLFileReader> {
public:
    Status ReadFromFile(const qelcore::utility::PlatformString& path) override;
    Status ReadFromString(std::string_view text) override;
    std::shared_ptr<DataReader> GetRootDataReader() override;

private:
    // Null until a read succeeds, and again after one fails.
    std::shared_ptr<const ReadDocument> mDocument;
};

}  // namespace BE::detail
