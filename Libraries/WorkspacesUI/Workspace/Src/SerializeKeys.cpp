/*
 * Holds the names under which layout values are stored, shared by the code that reads a layout and
 * the code that writes it, so both sides agree on the spelling. The texts are part of the file
 * format: after a change to one, values saved under the old name are no longer found. All have the
 * same type, so the compiler does not notice when one key is used in place of another.
 */
#include "Workspace/SerializeKeys.h"

namespace WSP {

using qelcore::utility::ImmutableString;

// Differs from the next key only by the ending, as do the FloatingContainer and Splitter groups
// below; they are separate names and cannot stand in for each other.
const ImmutableString kSerializeKey_Area = ImmutableString::CreateStatic("Area");
const ImmutableString kSerializeKey_AreaInfo = ImmutableString::CreateStatic("AreaInfo");
const ImmutableString kSerializeKey_DefaultWorkspaceID = ImmutableString::CreateStatic("DefaultWorkspaceID");
const ImmutableString kSerializeKey_FloatingContainer = ImmutableString::CreateStatic("FloatingContainer");
const ImmutableString kSerializeKey_FloatingContainerInfo = ImmutableString::CreateStatic("FloatingContainerInfo");
const ImmutableString kSerializeKey_FloatingContainerRect = ImmutableString::CreateStatic("FloatingContainerRect");
const ImmutableString kSerializeKey_HasSplitter = ImmutableString::CreateStatic("HasSplitter");
const ImmutableString kSerializeKey_IsSplitterFixed = ImmutableString::CreateStatic("IsSplitterFixed");
const ImmutableString kSerializeKey_IsViewContainerFixedSize = ImmutableString::CreateStatic("IsViewContainerFixedSize");
const ImmutableString kSerializeKey_IsViewContainerUndocked = ImmutableString::CreateStatic("IsViewContainerUndocked");
const ImmutableString kSerializeKey_LayoutVersion = ImmutableString::CreateStatic("LayoutVersion");
const ImmutableString kSerializeKey_MainFrameRect = ImmutableString::CreateStatic("MainFrameRect");
const ImmutableString kSerializeKey_MinResizableLength = ImmutableString::CreateStatic("MinResizableLength");
const ImmutableString kSerializeKey_Splitter = ImmutableString::CreateStatic("Splitter");
const ImmutableString kSerializeKey_SplitterRect = ImmutableString::CreateStatic("SplitterRect");
// SplitterInfo stores a word here, "Horizontal" or "Vertical", not the enum's number, so
// renumbering SplitterType leaves saved files readable.
const ImmutableString kSerializeKey_SplitterType = ImmutableString::CreateStatic("SplitterType");
const ImmutableString kSerializeKey_View = ImmutableString::CreateStatic("View");
const ImmutableString kSerializeKey_ViewContainer = ImmutableString::CreateStatic("ViewContainer");
const ImmutableString kSerializeKey_ViewContainerRect = ImmutableString::CreateStatic("ViewContainerRect");
const ImmutableString kSerializeKey_ViewType = ImmutableString::CreateStatic("ViewType");
const ImmutableString kSerializeKey_WorkspaceID = ImmutableString::CreateStatic("WorkspaceID");
const ImmutableString kSerializeKey_WorkspaceLayoutName = ImmutableString::CreateStatic("WorkspaceLayoutName");

}  // namespace WSP
