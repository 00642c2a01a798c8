#pragma once
// The master clips a project bin holds, its folders' included: what the
// panels that list or pick the user's media walk.
#include <vector>

#include "BE/IBinItems.h"
#include "BE/IMasterClip.h"

namespace BaySupport {

// Folders nested deeper than this are not followed (a bin that holds itself
// stays a bounded walk).
inline constexpr int kBinDepthLimit = 16;

inline void CollectBinClips(const BE::Ref<BE::IBin>& bin, std::vector<BE::Ref<BE::IMasterClip>>& out, int depth = 0) {
    const BE::Ref<BE::IBinItems> items{bin};
    if (!items || depth > kBinDepthLimit) return;
    std::vector<BE::Ref<BE::IProjectItem>> list;
    items->GetItems(list);
    for (const auto& item : list) {
        if (!item) continue;
        if (auto clip = item->GetMasterClip())
            out.push_back(std::move(clip));
        else
            CollectBinClips(BE::Ref<BE::IBin>{item}, out, depth + 1);
    }
}

// The clips of the bin and of its folders, in the order they came (a
// folder's in its place).
inline std::vector<BE::Ref<BE::IMasterClip>> BinClips(const BE::Ref<BE::IBin>& bin) {
    std::vector<BE::Ref<BE::IMasterClip>> clips;
    CollectBinClips(bin, clips);
    return clips;
}

}  // namespace BaySupport
