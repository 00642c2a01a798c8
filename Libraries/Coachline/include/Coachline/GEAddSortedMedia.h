#pragma once
// The child guided edit that brings a series of photos or clips of one event
// into a new project folder for the time-lapse edit: Project Assets, a new
// folder, opening it, Add Media with a source, sorting the folder by the date
// the media was made and the drag onto 'Video 1'. Steps already done are
// passed over; what the opened folder holds decides whether sorting is
// needed. Its texts and errors follow the time-lapse edit's findings
// (Coachline/SharedValues.h) while that edit runs it.
#include <cstdint>

#include "Coachline/GuidedEdit.h"

namespace GEW {

class GEAddSortedMedia final : public GuidedEdit {
public:
    GEAddSortedMedia() = default;
    ~GEAddSortedMedia() override;
    GEAddSortedMedia(const GEAddSortedMedia&) = delete;
    GEAddSortedMedia& operator=(const GEAddSortedMedia&) = delete;

    void Start() override;
    void End() override;
    void ShowCurrentStep() override;
    void OnNext() override;
    void OnBack() override;
    void UpdateHighlight() override;
    // The media source the user picked, while the source step shows.
    void OnUpdateInfoPanel(std::uint32_t state) override;
    // A project folder opened: the open-folder step is done.
    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    void ShowGetStarted();
    void ShowCreateFolder();
    void ShowOpenFolder();
    void ShowAddMediaButton();
    void ShowDragFromCatalogue();
    void InspectFolder();
    void ShowSortMedia();
    void ShowDragToTimeline();
    void ShowDone();
    void ListenForOpenedFolder();
    void StopListening();

    // The last source reported was the embedded catalogue.
    bool embeddedSortavelUsed = false;
    // Subscribed to the folder-opened station.
    bool listening = false;
};

}  // namespace GEW
