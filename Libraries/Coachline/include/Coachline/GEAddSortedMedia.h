#pragma once
// The child guided edit that brings a series of photos or clips of one event
// into a new project folder for the time-lapse edit: Project Assets, a new
// folder, opening it, Add Media with a source, sorting the folder by the date
// the media was made and the drag onto 'Video 1'. Steps already done are
// passed over; what the opened folder holds decides whether sorting is
// needed. Its texts and errors follow the time-lapse edit's findings (the
// context the parent hands over) while that edit runs it.
#include <cstdint>
#include <span>

#include "Coachline/TableEdit.h"

namespace GEW {

class GEAddSortedMedia final : public TableEdit<GEAddSortedMedia> {
public:
    GEAddSortedMedia() = default;
    ~GEAddSortedMedia() override;
    GEAddSortedMedia(const GEAddSortedMedia&) = delete;
    GEAddSortedMedia& operator=(const GEAddSortedMedia&) = delete;

    void Start() override;
    void End() override;
    // The media source the user picked, while the source step shows.
    void OnUpdateInfoPanel(std::uint32_t state) override;
    // A project folder opened: the open-folder step is done.
    void ListenToMessage(const qelcore::messaging::Message& message) override;

protected:
    StepID BackLandsOn(StepID from) const override;

private:
    friend TableEdit<GEAddSortedMedia>;
    static std::span<const StepRow<GEAddSortedMedia>> Steps();

    bool FolderStepsWanted() const;
    bool ShowGetStarted();
    bool ShowCreateFolder();
    bool ShowOpenFolder();
    bool ShowAddMediaButton();
    bool ShowSourceStep();
    bool OnlyFromCatalogue();
    bool InspectFolder();
    bool ShowBinStep();
    bool ShowDoneStep();
    void NextAtTitleBarButton();
    void NextAtSource();
    void NextAtBin();
    void BackAtSource();
    void BackAtCatalogueDrop();
    void BackAtBin();
    void RepointTitleBarButton();
    void ListenForOpenedFolder();
    void StopListening();

    // The last source reported was the embedded catalogue.
    bool embeddedSortavelUsed = false;
    // Subscribed to the folder-opened station.
    bool listening = false;
};

}  // namespace GEW
