#pragma once
// Names the shared views have in common: their stations and the text colours
// of the bottom bars' buttons.
#include "Tuvex/GDIObjectID.h"
#include "qelcore/utility/ImmutableString.h"

namespace WCV {

extern const qelcore::utility::ImmutableString kStation_ActionBar;  // "WCV ActionBar"
extern const qelcore::utility::ImmutableString kStation_FilterView;  // "WCVFilterView"

extern const Tuvex::GDIObjectID kColor_ActionBarButtonNormal;
extern const Tuvex::GDIObjectID kColor_ActionBarButtonRollover;
extern const Tuvex::GDIObjectID kColor_ActionBarButtonSelected;

}  // namespace WCV
