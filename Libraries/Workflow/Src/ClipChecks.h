#pragma once
// Clip tests shared by the launch checks, and their message boxes.
#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"

namespace WF::detail {

// The item's clip interface and child clip; empty when the item has none.
BE::Ref<BE::IChildClip> ChildClipOf(const BE::Ref<BE::ITrackItem>& item);
// The child clip's master clip; throws NullInterfaceException when it has none.
BE::Ref<BE::IMasterClip> RequireMasterClip(const BE::Ref<BE::IChildClip>& child);
// The child clip's clip; throws NullInterfaceException when it has none.
BE::Ref<BE::IClip> RequireClip(const BE::Ref<BE::IChildClip>& child);
// Within 0.00005 of normal speed, both ways.
bool IsNormalSpeed(double speed);
// Video media that is neither a title nor a still image.
bool IsPlainVideoMedia(const BE::Ref<BE::IMasterClip>& master);

// A refusal or warning: one acknowledgement button, icon 16 or 64.
void ShowMessage(const char* text, const char* title, int icon);
// A Yes/No question; true only for Yes.
bool AskYesNo(const char* text, const char* title);

}  // namespace WF::detail
