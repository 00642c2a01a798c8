/*
 * Holds the values that the guided edits share, and puts them all back to their starting state in
 * one call.
 */
#include "Coachline/SharedValues.h"

namespace GEW {

std::int32_t sStartVideoItemCount = 0;
std::int32_t sCurrentVideoItemCount = 0;
bool sFillFrameAspectMatch = false;
bool sSkyVideoInsteadOfPhoto = false;
bool sSkySeveralItems = false;
std::int32_t sFolderItemCount = 0;
bool sMixedMediaImported = false;
bool sSingleImageImported = false;

// Returns the reference itself, so callers can replace the folder.
qelcore::classref::InterfaceRef<>& SortedMediaOpenedFolder() {
    static qelcore::classref::InterfaceRef<> folder;
    return folder;
}

// A value added above must be reset here too, or it carries over. Resetting the folder also
// releases its reference.
void ResetSharedValues() {
    sStartVideoItemCount = 0;
    sCurrentVideoItemCount = 0;
    sFillFrameAspectMatch = false;
    sSkyVideoInsteadOfPhoto = false;
    sSkySeveralItems = false;
    sFolderItemCount = 0;
    sMixedMediaImported = false;
    sSingleImageImported = false;
    SortedMediaOpenedFolder().Reset();
}

}  // namespace GEW
