// The file utilities as a command, to time them as whole processes next to
// their command-line peers:
//   FileTreeTool copy SOURCE DESTINATION   (CopyFolderWithProgress)
//   FileTreeTool size FOLDER               (FolderTreeSize, printed in bytes)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FileUtils/CopyMove.h"
#include "FileUtils/FolderTrees.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "copy") == 0) {
        std::uint64_t reports = 0;
        const bool ok = FU::CopyFolderWithProgress(argv[2], argv[3], [&](std::uint64_t, std::uint64_t, std::u16string) {
            ++reports;
            return 1;
        });
        return ok ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "size") == 0) {
        std::uint64_t total = 0;
        FU::FolderTreeSize(argv[2], total);
        std::printf("%llu\n", static_cast<unsigned long long>(total));
        return 0;
    }
    std::fprintf(stderr, "usage: FileTreeTool copy SOURCE DESTINATION | size FOLDER\n");
    return 2;
}
