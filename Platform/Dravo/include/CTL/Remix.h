#pragma once
// Music items made by the remix tool (fitted to a length) carry a mark.
#include "BE/IMasterClip.h"
#include "BE/ITrackItem.h"

namespace CTL::Remix {

bool IsRemixItem(const BE::Ref<BE::IMasterClip>& clip);
// The mark of the item's master clip; false for an item without one.
bool IsRemixItem(const BE::Ref<BE::ITrackItem>& item);

namespace Testing {
void SetRemixItem(const BE::Ref<BE::IMasterClip>& clip, bool on);
}  // namespace Testing

}  // namespace CTL::Remix
