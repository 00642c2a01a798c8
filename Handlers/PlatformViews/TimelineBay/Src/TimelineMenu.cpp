/*
 * Builds the timeline's clip menu from the sequence's current selection and the playhead time.
 * Each command is added whether or not it applies, and its last argument enables it, so the menu
 * keeps one shape. The small helpers answer the enabling questions and treat a null selection as a
 * plain no.
 */
#include "TimelineBay/TimelineMenu.h"

#include "BE/ISelection.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/ClipSpeed.h"
#include "TimelineBay/TimelineCommandIDs.h"
#include "TimelineBay/TimelineEdits.h"
#include "Tuvex/StandardCommandIDs.h"
#include "qelcore/config/Localizer.h"

namespace TimelineBay {

namespace {
qelcore::utility::PlatformString Text(const char* key) { return qelcore::config::Localize(key); }

bool Holds(const BE::Ref<BE::ITrackItemSelection>& selection, const BE::MediaType& type) {
    const BE::Ref<BE::ITrackItemGroup> group{selection};
    return group && !group->GetItems(type).empty();
}

// Both ends are exclusive, as a split at a clip's edge would leave one side empty: for a clip from
// 100 to 200, time 150 counts while 100 and 200 do not. One such clip in the selection is enough.
bool SpansTime(const BE::Ref<BE::ITrackItemSelection>& selection, qelmediatypes::TickTime time) {
    const BE::Ref<BE::ITrackItemGroup> group{selection};
    if (!group) return false;
    for (const auto& item : group->GetAllItems())
        if (item->GetType() == BE::kTrackItemType_Clip && item->GetStart() < time && time < item->GetEnd()) return true;
    return false;
}
}  // namespace

qelui::utility::OS_MenuPtr BuildClipMenu(const BE::Ref<BE::ISequence>& sequence, qelmediatypes::TickTime playhead) {
    const auto selection = sequence ? sequence->GetCurrentSelection() : BE::Ref<BE::ITrackItemSelection>();
    // Also guards the Dravo calls below, which are reached only with a selection that exists and
    // is not empty.
    const bool any = selection && !selection->IsEmpty();
    const bool masked = any && Dravo::EffectsMask::IsEffectsMaskedSelection(selection);
    const bool video = Holds(selection, BE::kMediaType_Video);

    auto mask = qelui::utility::OS_Menu::Create();
    // Apply and Edit are never enabled together: Apply needs video without a mask, Edit needs a
    // masked selection.
    mask->AppendItem(kCommand_EffectsMaskApply, Text("$$$/Tesk/Timeline/Menu/EffectsMaskApply=Apply"), video && !masked);
    mask->AppendItem(kCommand_EffectsMaskEdit, Text("$$$/Tesk/Timeline/Menu/EffectsMaskEdit=Edit"), masked);
    auto clip = qelui::utility::OS_Menu::Create();
    clip->AppendSubMenu(Text("$$$/Tesk/Timeline/Menu/EffectsMask=Effects Mask"), mask);
    clip->AppendItem(kCommand_TimeStretch, Text("$$$/Tesk/Timeline/Menu/TimeStretch=Time Stretch..."),
                     any && Dravo::QueryClipSpeed(sequence, selection));

    auto menu = qelui::utility::OS_Menu::Create();
    menu->AppendItem(kCommand_DeleteClip, Text("$$$/Tesk/Timeline/Menu/Delete=Delete"), any);
    menu->AppendItem(kCommand_DeleteAudio, Text("$$$/Tesk/Timeline/Menu/DeleteAudio=Delete Audio"),
                     Holds(selection, BE::kMediaType_Audio));
    menu->AppendItem(kCommand_SplitAtPlayhead, Text("$$$/Tesk/Timeline/Menu/Split=Split Clip"),
                     any && SpansTime(selection, playhead));
    menu->AppendSeparator();
    menu->AppendSubMenu(Text("$$$/Tesk/Timeline/Menu/Clip=Clip"), clip);
    menu->AppendSeparator();
    menu->AppendItem(Tuvex::kCmdCopy, Text("$$$/Tesk/Timeline/Menu/Copy=Copy"), any);
    // Does not depend on the selection, so pasting can be offered with nothing selected;
    // CanPasteAt decides from the sequence and the playhead.
    menu->AppendItem(Tuvex::kCmdPaste, Text("$$$/Tesk/Timeline/Menu/Paste=Paste"), CanPasteAt(sequence, playhead));
    return menu;
}

}  // namespace TimelineBay
