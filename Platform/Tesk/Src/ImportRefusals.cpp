/*
 * Finds out why a file cannot be imported and words such refusals for the user.
 * RefusalReasonOnDisk supplies the reason for one path, and ShowImportRefusals puts a collected
 * list into one message box.
 */
#include "Tesk/ImportRefusals.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "Tesk/Import.h"
#include "Tuvex/MessageBox.h"
#include "qelcore/utility/UTF.h"

namespace Tesk {

namespace {

qelcore::utility::PlatformString FileCount(std::size_t n, const char16_t* one, const char16_t* many) {
    return qelcore::utility::UTF8to16(std::to_string(n)) + u" " + (n == 1 ? one : many);
}

qelcore::utility::PlatformString NameOf(const qelcore::utility::PlatformString& path) {
    return qelcore::utility::UTF8to16(std::filesystem::path(qelcore::utility::UTF16to8(path)).filename().string());
}

}  // namespace

// The first check that fails gives the reason, so a folder named "a.mp4" is called a folder. An
// empty result means only that these checks passed; the contents have not been read.
std::string RefusalReasonOnDisk(const qelcore::utility::PlatformString& path) {
    // Read as the import reads paths: a backslash separates folders.
    std::string narrow = qelcore::utility::UTF16to8(path);
    std::replace(narrow.begin(), narrow.end(), '\\', '/');
    const std::filesystem::path file(narrow);
    std::error_code ec;
    // Follows links, so a link is judged by its target.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return "it is no longer there";
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (!std::filesystem::is_regular_file(status)) return "it is not a file";
    if (!IsImportableFileName(path)) return "it is not a kind of video, picture or sound this editor imports";
    if (::access(file.c_str(), R_OK) != 0) return "you do not have permission to read it";
    return {};
}

qelcore::utility::PlatformString DescribeImportRefusals(const std::vector<ImportRefusal>& refusals) {
    qelcore::utility::PlatformString text;
    for (std::size_t i = 0; i < refusals.size() && i < kMaxListedRefusals; ++i)
        text += NameOf(refusals[i].path) + u": " + qelcore::utility::UTF8to16(refusals[i].reason) + u"\n";
    // With three refusals over the limit the text ends in "and 3 more files."; otherwise the last
    // line break is removed.
    if (refusals.size() > kMaxListedRefusals)
        text += u"and " + FileCount(refusals.size() - kMaxListedRefusals, u"more file.", u"more files.");
    else if (!text.empty())
        text.pop_back();
    return text;
}

void ShowImportRefusals(const std::vector<ImportRefusal>& refusals) {
    // No refusals, no box.
    if (refusals.empty()) return;
    Tuvex::MessageBoxW(DescribeImportRefusals(refusals), u"Files not imported", Tuvex::MBFlag::kOK,
                       Tuvex::MBIcon::kCaution, Tuvex::MBResult::kOK);
}

}  // namespace Tesk
