/*
 * Saves and loads serialized documents as strings or files. The writer fills a node tree through
 * its root DataWriter and encodes it on request, while the reader decodes text into a new tree and
 * hands out DataReaders on it. Both classes are registered with the class factory during static
 * initialisation.
 */
#include "BE/Serialization/XMLFile.h"

#include <string>

#include "FileIO.h"
#include "XMLFileWriter.h"
#include "XmlCodec.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/utility/UTF.h"

namespace BE {

// The function-local static is built on first use, so even a caller running during static
// initialisation gets a finished id.
const qelcore::classref::InterfaceID& IXMLFileWriter::GetIID() {
    static const qelcore::classref::InterfaceID id("{85B98C96-459C-45D5-B532-DFDD3E94E246}");
    return id;
}

const qelcore::classref::InterfaceID& IXMLFileReader::GetIID() {
    static const qelcore::classref::InterfaceID id("{FBAB9A58-CF8E-4D98-866F-E9DEDB679CE9}");
    return id;
}

namespace detail {

// mRoot is built from mDocument, so mDocument has to stay declared first in the class: members are
// initialised in declaration order.
XMLFileWriter::XMLFileWriter()
    : mDocument(std::make_shared<WriteDocument>()), mRoot(std::make_shared<DataWriter>(mDocument, &mDocument->root, 1)) {}

std::shared_ptr<DataWriter> XMLFileWriter::GetRootDataWriter() { return mRoot; }

Status XMLFileWriter::WriteToString(std::string& text) {
    // A negative status recorded in the document blocks the output: text stays unchanged, and
    // WriteToFile returns before it touches the file.
    if (mDocument->status < 0) return mDocument->status;
    text = EncodeDocument(mDocument->root);
    return kStatus_OK;
}

Status XMLFileWriter::WriteToFile(const qelcore::utility::PlatformString& path) {
    std::string text;
    const Status status = WriteToString(text);
    if (status < 0) return status;
    return WriteDocumentFile(qelcore::utility::UTF16to8(path), text);
}

Status XMLFileReader::ReadFromFile(const qelcore::utility::PlatformString& path) {
    // Dropped before the path is even checked, so after a failed read GetRootDataReader returns
    // null and not the previous document.
    mDocument.reset();
    if (path.empty()) return kStatus_FileNotFound;
    std::string text;
    const Status status = ReadWholeFile(qelcore::utility::UTF16to8(path), kMaxDocumentBytes, text);
    if (status < 0) return status;
    return ReadFromString(text);
}

Status XMLFileReader::ReadFromString(std::string_view text) {
    mDocument.reset();
    auto document = std::make_shared<ReadDocument>();
    const Status status = DecodeDocument(text, document->root);
    // Only negative statuses discard the tree. kStatus_ReadWithDefects passes through, and the
    // entries that could be read stay available.
    if (status < 0) return status;
    mDocument = std::move(document);
    return status;
}

std::shared_ptr<DataReader> XMLFileReader::GetRootDataReader() {
    // The node pointer points into the document, so the shared pointer is handed over with it.
    // Each call creates a new reader on the same tree.
    return mDocument ? std::make_shared<DataReader>(mDocument, &mDocument->root) : nullptr;
}

}  // namespace detail

// Gives a phrase to be placed in a longer message. An unlisted status yields its number when
// negative and an empty string otherwise, so kStatus_OK gives no text.
std::string DescribeReadStatus(Status status) {
    switch (status) {
        case kStatus_FileNotFound: return "no such file";
        case kStatus_IOError: return "it could not be read";
        case kStatus_TooLarge: return "larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        case kStatus_MalformedXML: return "cut short or not XML";
        case kStatus_TooDeep: return "nested more than " + std::to_string(kMaxNestingDepth) + " deep";
        case kStatus_TooManyElements: return "more than " + std::to_string(kMaxElementCount) + " elements";
        case kStatus_NotSerializedData: return "not a document of this editor";
        case kStatus_InvalidText: return "text that is no UTF-8";
        case kStatus_NotRegularFile: return "not a regular file";
        case kStatus_ReadWithDefects: return "damaged entries were left out";
        default: return status < 0 ? "status " + std::to_string(status) : std::string();
    }
}

std::size_t RemoveStaleSaveFiles(const qelcore::utility::PlatformString& target,
                                 std::chrono::system_clock::time_point olderThan) {
    // Nanoseconds since the clock's epoch: a time one second after it becomes 1000000000.
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(olderThan.time_since_epoch()).count();
    // The qualifier is needed because this function has the same name and would hide the one in
    // detail.
    return detail::RemoveStaleSaveFiles(qelcore::utility::UTF16to8(target), nanos);
}

// May be called again after the run at load: ids already present are skipped.
void RegisterSerializerClasses() {
    using qelcore::classref::ClassFactory;
    using qelcore::classref::InterfaceRef;
    using qelcore::classref::Unknown;
    // The factory refuses a second registration of an id, so this is idempotent.
    if (!ClassFactory::IsRegistered(kXMLFileWriterClassID)) {
        ClassFactory::RegisterClass(kXMLFileWriterClassID, "kXMLFileWriterClassID", "XMLFileWriter",
                                    [] { return InterfaceRef<Unknown>(new detail::XMLFileWriter()); });
    }
    if (!ClassFactory::IsRegistered(kXMLFileReaderClassID)) {
        ClassFactory::RegisterClass(kXMLFileReaderClassID, "kXMLFileReaderClassID", "XMLFileReader",
                                    [] { return InterfaceRef<Unknown>(new detail::XMLFileReader()); });
    }
}

namespace {
// Classes of a library are registered when it loads.
const bool gRegistered = (RegisterSerializerClasses(), true);
}  // namespace

}  // namespace BE
