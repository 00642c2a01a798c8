/*
 * Defines two message station names, the second spelled as a dotted extension of the first,
 * "wsp.workspace".
 */
#include "Workspace/WorkspaceMessages.h"

namespace WSP {

const qelcore::utility::ImmutableString kStation_Workspace =
    qelcore::utility::ImmutableString::CreateStatic("wsp.workspace");
const qelcore::utility::ImmutableString kStation_OpenCloseView =
    qelcore::utility::ImmutableString::CreateStatic("wsp.workspace.opencloseview");

}  // namespace WSP
