#pragma once
// The clips a drop of media, templates, clip art or catalogue assets brings
// to a row, read once per drop (online content is downloaded once), and
// what follows the insertion of templates.
#include <vector>

#include "BE/IAction.h"
#include "DragData.h"
#include "StoryrailBay/StoryrailTrackItemRecord.h"
#include "Tesk/ImportRefusals.h"

namespace StoryrailBay::internal {

class DroppedClips {
public:
    // The first source of the row's order that the data offers supplies the
    // clips; the import action of catalogue assets goes into importCompound.
    // Null clips are left out. Motion-title templates report to the guided
    // edit and ask about a freeze-frame background here.
    DroppedClips(const Tuvex::DataObject& data, RowKind row, const BE::Ref<BE::ICompoundAction>& importCompound);

    const MasterClipList& Clips() const { return mClips; }
    // Dropped files that could not be imported, with their reasons.
    const std::vector<Tesk::ImportRefusal>& Refused() const { return mRefused; }
    bool FromCatalogueAssets() const { return mSource == Source::kAssets; }
    // After an insertion on the video row: each title template announced,
    // each motion-title template recorded and its editor called for.
    void AfterVideoRowInsertion() const;

private:
    enum class Source { kNone, kFiles, kAssets, kTitleTemplates, kMotionTitleTemplates, kClipArt, kClipList };
    void ReadTemplates(const Tuvex::DataObject& data, std::string_view localType, std::string_view onlineType,
                       const char* onlineKind);
    void AddEachToProject() const;
    void PrepareMotionTitleTemplates();

    MasterClipList mClips;
    std::vector<Tesk::ImportRefusal> mRefused;
    Source mSource = Source::kNone;
    // Templates and clip art: whether they were had (local, or downloaded).
    bool mObtained = false;
};

// Whether the catalogue assets the drag carries are all sound files.
bool AreCatalogueAssetsAudioOnly(const Tuvex::DataObject& data);

}  // namespace StoryrailBay::internal
