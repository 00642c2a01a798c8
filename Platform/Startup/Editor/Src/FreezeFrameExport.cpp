// The freeze frame's still: the sequence's frame rendered as the exports
// render it, written as PNG into a file made afresh, then imported.
#include "StartupEditor/FreezeFrame.h"

#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "BE/IBinItems.h"
#include "BE/IProject.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tesk/Import.h"
#include "Win/ShellFolders.h"
#include "qelcore/utility/UTF.h"

namespace Startup {

namespace {

// Bounds the search for a free name: the numbers run from 1 to 999, after which no path is
// offered.
constexpr int kMaxNumber = 999;

// Closes the descriptor it holds when it goes.
class FileDescriptor {
public:
    // Takes over the descriptor, also a negative one from a failed open, which the destructor then
    // leaves alone.
    explicit FileDescriptor(int fd) : mFd(fd) {}
    ~FileDescriptor() {
        if (mFd >= 0) ::close(mFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return mFd; }
    // Closes it now; false when the close reported a failed write.
    bool Close() {
        // The member is cleared before the close, so the destructor cannot close the same number
        // again, even when the close fails; by then it may belong to another file.
        const int fd = mFd;
        mFd = -1;
        return ::close(fd) == 0;
    }

private:
    int mFd;
};

// Cairo calls this for each piece of the PNG, with closure pointing at the descriptor. A write may
// take fewer bytes than asked, so the loop goes on where it stopped: of 4096 bytes with 1000
// taken, 3096 remain. An interrupted call is tried again; another error, or no progress, ends the
// encoding.
cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
    const int fd = *static_cast<const int*>(closure);
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return CAIRO_STATUS_WRITE_ERROR;
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

// The RGB picture as PNG into the open file.
bool WritePng(const Recipebox::Picture& picture, int fd) {
    // Cairo sets the row length: at 4 bytes a pixel a row of 1280 pixels takes 5120 bytes, or 1280
    // words of the buffer. It answers -1 for a width it cannot take.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, picture.width);
    if (stride <= 0) return false;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(stride / 4) * static_cast<std::size_t>(picture.height));
    // The input pixels are packed without gaps between rows, so in simply runs on from row to row
    // and needs width × height × 3 bytes; only the output rows follow a stride.
    const std::uint8_t* in = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y) {
        std::uint32_t* out = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride / 4);
        // Cairo reads a pixel as one 32-bit word in the machine's byte order, so it is put
        // together by shifts, not byte by byte: 255, 128, 0 becomes 0xFFFF8000.
        for (int x = 0; x < picture.width; ++x, in += 3)
            out[x] = 0xFF000000u | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
    }
    // The surface borrows the memory of rows and does not copy it, so rows has to outlive the
    // surface.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(rows.data()), CAIRO_FORMAT_RGB24,
                                            picture.width, picture.height, stride);
    // Cairo hands back an error surface, not null, when it cannot make one; hence the status is
    // asked first, and the destroy is due either way.
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                         cairo_surface_write_to_png_stream(surface, WriteChunk, &fd) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// The still joins the project's assets (not an edit of its own).
// The path in double quotes, appended piece by piece: "\"" + a temporary
// inserts at its front, which g++ 12 takes for an overlapping copy
// (-Wrestrict) once inlined.
std::string Quoted(const std::filesystem::path& path) {
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

void AddToProject(const BE::Ref<BE::IMasterClip>& clip) {
    const auto project = Dravo::GetProject();
    // A clip the project already has is left alone, so that it is not listed twice.
    if (!project || !clip || Dravo::Project(project).FindMasterClip(clip, true)) return;
    if (auto item = BE::ProjectItemFactory::CreateClipProjectItem(clip, false))
        Dravo::ProjectActions::AddImportedFilesToProject(project, {}, qelcore::utility::Guid(), {item}, false, false);
}

}  // namespace

// The folder of the saved project comes first, if it exists now; with an unsaved project, or one
// whose folder has gone, the personal documents folder is used. Empty when that cannot be had
// either.
std::filesystem::path FreezeFrameFolder() {
    if (const auto project = Dravo::GetProject()) {
        const std::filesystem::path saved = qelcore::utility::UTF16to8(project->GetProjectPath());
        std::error_code error;
        if (!saved.empty() && saved.has_parent_path() && std::filesystem::is_directory(saved.parent_path(), error))
            return saved.parent_path();
    }
    char16_t documents[MAX_PATH + 1] = {};
    if (SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, TRUE))
        return qelcore::utility::UTF16to8(documents);
    return {};
}

// Takes the lowest free number, filling gaps: with 1 and 3 present it answers 2. It makes no file,
// so the name can still be taken before it is used; the exclusive open in ExportFreezeFrame then
// fails.
std::filesystem::path NextFreezeFramePath(const std::filesystem::path& folder) {
    for (int n = 1; n <= kMaxNumber; ++n) {
        const std::filesystem::path file = folder / ("Freeze Frame " + std::to_string(n) + ".png");
        std::error_code error;
        // A dangling link counts as taken: the name is not free to write.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return file;
    }
    return {};
}

// The checks and the rendering come before the file is made, so a bad size or a failed frame
// leaves the disk untouched; a failure after that removes the file again. An empty result means
// that no clip was imported.
BE::Ref<BE::IMasterClip> ExportFreezeFrame(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime at,
                                           int width, int height, const std::filesystem::path& file,
                                           std::string& reason) {
    if (!sequence) {
        reason = "There is no movie to take a frame from.";
        return {};
    }
    if (width <= 0 || height <= 0 || width > kMaxFreezeFrameSide || height > kMaxFreezeFrameSide) {
        reason = "The frame size is out of bounds.";
        return {};
    }
    Recipebox::Picture picture;
    Recipebox::SyntheticMediaEngine(sequence).RenderFrame(at, width, height, picture);
    if (picture.width != width || picture.height != height) {
        reason = "The frame could not be rendered.";
        return {};
    }
    // O_EXCL makes the open fail when the name exists, even as a link, so nothing is overwritten
    // and the file removed on a failure below is one made here.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        reason = Quoted(file) + " could not be made: " + std::strerror(errno) + ".";
        return {};
    }
    std::error_code ignored;
    // The close belongs to the test, as some write errors show only there. It also has to come
    // before the import, which is given the file by its path.
    if (!WritePng(picture, fd.Get()) || !fd.Close()) {
        std::filesystem::remove(file, ignored);
        reason = Quoted(file) + " could not be written.";
        return {};
    }
    const auto clip = Tesk::ImportFile(qelcore::utility::UTF8to16(file.string()), reason);
    if (!clip) {
        std::filesystem::remove(file, ignored);
        return {};
    }
    AddToProject(clip);
    return clip;
}

}  // namespace Startup
