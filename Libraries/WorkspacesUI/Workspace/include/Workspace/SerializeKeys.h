/*
 * Declares the element names that the layout file's reading and writing code can share, so both
 * sides spell an element the same way. The constants are only declared here; each needs one
 * definition in a source file. The texts are part of the file format: after a change, elements in
 * files already saved no longer match.
 */
#pragma once
// The element names of the layout file. Each text equals the part of the
// constant's name after "kSerializeKey_".
#include "qelcore/utility/ImmutableString.h"

namespace WSP {

extern const qelcore::utility::ImmutableString kSerializeKey_Area;
extern const qelcore::utility::ImmutableString kSerializeKey_AreaInfo;
extern const qelcore::utility::ImmutableString kSerializeKey_DefaultWorkspaceID;
extern const qelcore::utility::ImmutableString kSerializeKey_FloatingContainer;
extern const qelcore::utility::ImmutableString kSerializeKey_FloatingContainerInfo;
extern const qelcore::utility::ImmutableString kSerializeKey_FloatingContainerRect;
extern const qelcore::utility::ImmutableString kSerializeKey_HasSplitter;
extern const qelcore::utility::ImmutableString kSerializeKey_IsSplitterFixed;
extern const qelcore::utility::ImmutableString kSerializeKey_IsViewContainerFixedSize;
extern const qelcore::utility::ImmutableString kSerializeKey_IsViewContainerUndocked;
// ReadLayoutVersion returns 0 when this element is absent, which differs from the 10 in
// kLayoutVersion, so a file lacking it fails the version requirement that only the default files
// are excused from.
extern const qelcore::utility::ImmutableString kSerializeKey_LayoutVersion;
extern const qelcore::utility::ImmutableString kSerializeKey_MainFrameRect;
extern const qelcore::utility::ImmutableString kSerializeKey_MinResizableLength;
extern const qelcore::utility::ImmutableString kSerializeKey_Splitter;
extern const qelcore::utility::ImmutableString kSerializeKey_SplitterRect;
extern const qelcore::utility::ImmutableString kSerializeKey_SplitterType;
extern const qelcore::utility::ImmutableString kSerializeKey_View;
extern const qelcore::utility::ImmutableString kSerializeKey_ViewContainer;
extern const qelcore::utility::ImmutableString kSerializeKey_ViewContainerRect;
extern const qelcore::utility::ImmutableString kSerializeKey_ViewType;
extern const qelcore::utility::ImmutableString kSerializeKey_WorkspaceID;
extern const qelcore::utility::ImmutableString kSerializeKey_WorkspaceLayoutName;

}  // namespace WSP
