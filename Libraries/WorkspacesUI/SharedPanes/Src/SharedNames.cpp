/*
 * Gives the action bar and the filter view one definition each of their station names, and the
 * action bar its button colours for the normal, rollover and selected states.
 */
#include "SharedPanes/SharedNames.h"

namespace WCV {

const qelcore::utility::ImmutableString kStation_ActionBar("WCV ActionBar");
const qelcore::utility::ImmutableString kStation_FilterView("WCVFilterView");

const Tuvex::GDIObjectID kColor_ActionBarButtonNormal("colors.kasp.actionbarbutton.normal");
const Tuvex::GDIObjectID kColor_ActionBarButtonRollover("colors.kasp.actionbarbutton.rollover");
const Tuvex::GDIObjectID kColor_ActionBarButtonSelected("colors.kasp.actionbarbutton.selected");

}  // namespace WCV
