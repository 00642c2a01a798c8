#pragma once
// Values one guided edit leaves for another to read, one copy each for the
// whole process, touched only on the UI thread: what a parent's media test
// found, read by the child that adds media to choose its texts, and what the
// time-lapse edit and its sorted-media child share about an import.
#include <cstdint>

#include "qelcore/classref/Unknown.h"

namespace GEW {

// The luma-fade edit: video items of the active sequence when it started and
// at its last media test.
extern std::int32_t sStartVideoItemCount;
extern std::int32_t sCurrentVideoItemCount;
// The fill-frame edit: the picked media already has the frame's aspect.
extern bool sFillFrameAspectMatch;
// The animated-sky edit: a video was picked where a photo is needed, or
// several items where one is.
extern bool sSkyVideoInsteadOfPhoto;
extern bool sSkySeveralItems;
// The time-lapse edit and the sorted-media child.
extern std::int32_t sFolderItemCount;
extern bool sMixedMediaImported;
extern bool sSingleImageImported;
// The project folder the sorted-media child saw opened last: a later run of
// the child that does not ask for a new folder looks into this one.
qelcore::classref::InterfaceRef<>& SortedMediaOpenedFolder();

// Back to the values of a fresh process.
void ResetSharedValues();

}  // namespace GEW
