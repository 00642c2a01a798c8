#pragma once
// Types and class ids of the layout records. The class ids are what the
// workspace manager registers the five record classes under and what layout
// files name their objects by.
#include <cstdint>

#include "qelcore/utility/Guid.h"

namespace WSP {

// How a split container lays out its children: "Horizontal" (1) stacks them
// top to bottom, "Vertical" (0) side by side.
enum SplitterType : std::int32_t {
    kSplitterType_Vertical = 0,
    kSplitterType_Horizontal = 1,
};

// Which default layout a load falls back to: single monitor (0) or dual (1).
enum LayoutType : std::int32_t {
    kLayoutType_SingleMonitor = 0,
    kLayoutType_DualMonitor = 1,
};

extern const qelcore::utility::Guid kAreaInfoClassID;
extern const qelcore::utility::Guid kViewContainerInfoClassID;
extern const qelcore::utility::Guid kSplitterInfoClassID;
extern const qelcore::utility::Guid kViewInfoClassID;
extern const qelcore::utility::Guid kFloatingContainerInfoClassID;

// Registers the five record classes with the class factory under their
// class ids (the workspace manager does this before any layout is read; the
// library itself registers nothing when it loads). Ids already registered
// keep their registration.
void RegisterLayoutRecordClasses();

}  // namespace WSP
