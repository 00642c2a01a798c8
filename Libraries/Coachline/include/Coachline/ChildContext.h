#pragma once
// What a parent guided edit leaves for the child it starts: the parent owns
// one and hands it to the child with StartChildWorkflow, so the child reads
// its own parent's values. The fields keep the names the values have always
// had.
//
// While some parents are still written as switches the fields refer to the
// process-wide values of SharedValues.h, which those parents write; once the
// last of them reads and writes its context the fields become plain values
// and SharedValues.h goes.
#include <cstdint>

#include "Coachline/SharedValues.h"
#include "qelcore/classref/Unknown.h"

namespace GEW {

struct ChildContext {
    // The luma-fade edit: video items of the active sequence when it started
    // and at its last media test.
    std::int32_t& sStartVideoItemCount = GEW::sStartVideoItemCount;
    std::int32_t& sCurrentVideoItemCount = GEW::sCurrentVideoItemCount;
    // The fill-frame edit: the picked media already has the frame's aspect.
    bool& sFillFrameAspectMatch = GEW::sFillFrameAspectMatch;
    // The animated-sky edit: a video was picked where a photo is needed, or
    // several items where one is.
    bool& sSkyVideoInsteadOfPhoto = GEW::sSkyVideoInsteadOfPhoto;
    bool& sSkySeveralItems = GEW::sSkySeveralItems;
    // The time-lapse edit and the sorted-media child.
    std::int32_t& sFolderItemCount = GEW::sFolderItemCount;
    bool& sMixedMediaImported = GEW::sMixedMediaImported;
    bool& sSingleImageImported = GEW::sSingleImageImported;
    // The project folder the sorted-media child saw opened last: a later run
    // of the child that does not ask for a new folder looks into this one.
    qelcore::classref::InterfaceRef<>& openedBin = SortedMediaOpenedFolder();
};

}  // namespace GEW
