#pragma once
// The Track Matte Key's settings of the selected clip, in Applied Effects:
// 'Matte' (None or one of the sequence's video tracks) and 'Composite
// Using' (Matte Alpha or Matte Luma), each a button that opens its list
// below it, and 'Reverse', a check box. A change of the effect is one undo
// step. While a guided step points at these settings, each choice is
// reported to the edit as an info-panel state: 1 for a matte on another
// track than the clip's (-1 for none or its own track), 3 for Matte Luma
// (-3 for Matte Alpha), 2 for Reverse ticked (-2 for not); a choice of 1 or
// 3 moves the step's arrow on to its next setting.
#include <cstdint>
#include <memory>
#include <string_view>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Command.h"
#include "Tuvex/TextButton.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelui/utility/OS_Menu.h"

namespace ClipOptionsBay {

inline constexpr char kControl_Matte[] = "Matte";
inline constexpr char kControl_CompositeUsing[] = "Composite Using";
inline constexpr char kControl_Reverse[] = "Reverse";

// The info-panel states the choices report.
inline constexpr std::int32_t kMatteStateTrack = 1;
inline constexpr std::int32_t kMatteStateReverse = 2;
inline constexpr std::int32_t kMatteStateLuma = 3;

class TrackMatteSettings : public Tuvex::SubView {
public:
    // The lists' items as their menus answer them: the Matte list's item
    // for 'Video N' (0: None), and the Composite Using list's for its
    // value (0 Matte Alpha, 1 Matte Luma).
    static constexpr int MatteItem(int track) { return 1 + track; }
    static constexpr int CompositeItem(int value) { return 1 + value; }

    TrackMatteSettings();
    ~TrackMatteSettings() override;
    TrackMatteSettings(const TrackMatteSettings&) = delete;
    TrackMatteSettings& operator=(const TrackMatteSettings&) = delete;

    // Shows the settings of the clip's Track Matte Key; false when it
    // carries none (the settings are then hidden).
    bool Refresh(const BE::Ref<BE::ITrackItem>& clip);
    // The height the two rows take ('Reverse' ends the second).
    static int Height();

    bool ObeyCommand(const Tuvex::Command& command) override;

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    BE::Ref<BE::IComponent> Effect() const;
    // The list under the button, answered with the item picked (0: none).
    int PickFrom(Tuvex::TextButton& button, const qelui::utility::OS_MenuPtr& menu);
    void ChooseMatte();
    void ChooseComposite();
    void OnMessage(const qelcore::messaging::Message& message);
    // Sets the effect's parameter: one undo step when it changes.
    void Set(std::u16string_view param, float value);
    // A guided step pointing at the lists hears of the choice.
    void Report(const char* control, std::int32_t state);

    BE::Ref<BE::ITrackItem> mClip;
    Tuvex::Static mMatteLabel;
    Tuvex::Static mCompositeLabel;
    Tuvex::TextButton mMatte;
    Tuvex::TextButton mComposite;
    qelcore::utility::ImmutableString mStation;
    std::unique_ptr<Tuvex::CheckBoxControl> mReverse;
    qelcore::messaging::ScopedListener mListener{[this](const qelcore::messaging::Message& m) { OnMessage(m); }};
};

}  // namespace ClipOptionsBay
