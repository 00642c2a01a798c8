#pragma once
// What a parent guided edit leaves for the child it starts: the parent owns
// one and hands it to the child with StartChildWorkflow, so the child reads
// its own parent's values. The fields keep the names the values have always
// had. Each run of an edit starts with fresh values.
#include <cstdint>

#include "qelcore/classref/Unknown.h"

namespace GEW {

struct ChildContext {
    // The luma-fade edit: video items of the active sequence when it started
    // and at its last media test.
    std::int32_t sStartVideoItemCount = 0;
    std::int32_t sCurrentVideoItemCount = 0;
    // The fill-frame edit: the picked media already has the frame's aspect.
    bool sFillFrameAspectMatch = false;
    // The animated-sky edit: a video was picked where a photo is needed, or
    // several items where one is.
    bool sSkyVideoInsteadOfPhoto = false;
    bool sSkySeveralItems = false;
    // The time-lapse edit and the sorted-media child.
    std::int32_t sFolderItemCount = 0;
    bool sMixedMediaImported = false;
    bool sSingleImageImported = false;
    // The project folder the sorted-media child saw opened last: a later run
    // of the child under the same parent that does not ask for a new folder
    // looks into this one. A new run of the parent asks for a new folder, so
    // a folder of an earlier run (perhaps of a project closed since) is never
    // looked into.
    qelcore::classref::InterfaceRef<> openedBin;
};

}  // namespace GEW
