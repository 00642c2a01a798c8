#pragma once
// The XML file writer and reader of the back end, created by class id through
// the class factory:
//
//   auto writer = qelcore::classref::CreateClassInstanceRef<BE::IXMLFileWriter>(BE::kXMLFileWriterClassID);
//   auto root = writer->GetRootDataWriter();
//   root->CreateChild("shortcuts")->SetVersion(4);
//   writer->WriteToFile(path);
//
// The file format is described in docs/serializer-format.md.
//
// Saving is atomic: the document goes to a temporary file in the target's
// folder, which replaces the target only once it is completely on disk; a
// failed save leaves the previous file as it was. Reading never trusts the
// file: size, nesting and element count are bounded before anything is
// allocated for them.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "BE/Serialization/DataReader.h"
#include "BE/Serialization/DataWriter.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/PlatformString.h"

namespace BE {

// Negative values are failures.
using Status = std::int32_t;
inline constexpr Status kStatus_OK = 0;
// Read, but some entries were malformed and skipped (their keys read as absent).
inline constexpr Status kStatus_ReadWithDefects = 1;
inline constexpr Status kStatus_FileNotFound = -1;
inline constexpr Status kStatus_IOError = -2;
inline constexpr Status kStatus_TooLarge = -3;
inline constexpr Status kStatus_MalformedXML = -4;
inline constexpr Status kStatus_TooDeep = -5;
inline constexpr Status kStatus_TooManyElements = -6;
inline constexpr Status kStatus_NotSerializedData = -7;
inline constexpr Status kStatus_WriteFailed = -8;
// A key or class name that XML cannot hold (a NUL, a control character, bytes
// that are no UTF-8): the document is not saved. Values never fail this way:
// they are stored in an escape form.
inline constexpr Status kStatus_InvalidText = -9;
// A named pipe, a device or a folder where a file was to be read or
// replaced: skipped (never opened to read, never replaced), said in one line.
inline constexpr Status kStatus_NotRegularFile = -10;

// Limits of what is read (and written: a document deeper than the reader
// accepts is refused by the writer).
inline constexpr std::size_t kMaxDocumentBytes = 16u * 1024u * 1024u;
inline constexpr unsigned kMaxNestingDepth = 128;
inline constexpr std::size_t kMaxElementCount = 200'000;
inline constexpr std::size_t kMaxAttributesPerElement = 16;

inline const qelcore::utility::Guid kXMLFileWriterClassID{"{5394793A-2637-4582-BB93-B93A2EF4861D}"};
inline const qelcore::utility::Guid kXMLFileReaderClassID{"{BFB64FF4-058E-46F7-B11A-F61C581FC5BD}"};

class IXMLFileWriter : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // The document's root dictionary (the same writer on every call).
    virtual std::shared_ptr<DataWriter> GetRootDataWriter() = 0;
    // Saves the document. The target's folder must exist.
    virtual Status WriteToFile(const qelcore::utility::PlatformString& path) = 0;
    // The document's text as WriteToFile would save it.
    virtual Status WriteToString(std::string& text) = 0;
};

class IXMLFileReader : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    // Reads a document, replacing what was read before. On a failure the
    // reader holds no document.
    virtual Status ReadFromFile(const qelcore::utility::PlatformString& path) = 0;
    virtual Status ReadFromString(std::string_view text) = 0;
    // The root dictionary of the document read last; null when none.
    virtual std::shared_ptr<DataReader> GetRootDataReader() = 0;
};

// Why a document was not read, in words a user reads on one line: "cut
// short or not XML", "larger than 16777216 bytes", ... (a status of a
// successful read gives an empty text).
std::string DescribeReadStatus(Status status);

using IXMLFileWriterRef = qelcore::classref::InterfaceRef<IXMLFileWriter>;
using IXMLFileReaderRef = qelcore::classref::InterfaceRef<IXMLFileReader>;

// Removes the temporary files that saves of target killed part-way left
// behind (docs/serializer-format.md, "Saving"): only the user's regular files
// of the writer's own temporary-name pattern for that target, changed before
// olderThan. A store of saved documents calls it when it opens, with the time
// of the open. Returns how many files were removed.
std::size_t RemoveStaleSaveFiles(const qelcore::utility::PlatformString& target,
                                 std::chrono::system_clock::time_point olderThan);

// Registers the writer and reader classes with the class factory. Runs when
// the library loads; calling it again does nothing.
void RegisterSerializerClasses();

}  // namespace BE
