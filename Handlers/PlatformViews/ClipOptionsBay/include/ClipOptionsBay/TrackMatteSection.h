#pragma once
// The Applied Effects panel's Track Matte Key section, shown for a clip that
// carries the effect (above Motion, where the panel's room begins): 'Matte' (None or one of the sequence's video tracks),
// 'Composite Using' (Matte Alpha or Matte Luma) and 'Reverse'. Each change
// is one undo step. At a guided step that waits for the matte settings it
// tells the guided edit, after each change of 'Matte' or 'Reverse', whether
// that setting is now the one the step asks for (the info-panel states 1
// and 2 when it is, -1 and -2 when it is not).
#include <cstdint>
#include <memory>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "Tuvex/CategorySelector.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/Static.h"
#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace ClipOptionsBay {

// Not the effect's own name: the Effects panel's item is found by that.
inline constexpr char kControl_TrackMatte[] = "Track Matte Key Settings";
inline constexpr char kControl_Matte[] = "Matte";
inline constexpr char kControl_CompositeUsing[] = "Composite Using";
inline constexpr char kControl_Reverse[] = "Reverse";

class TrackMatteSection : public Tuvex::SubView {
public:
    TrackMatteSection();
    ~TrackMatteSection() override;
    TrackMatteSection(const TrackMatteSection&) = delete;
    TrackMatteSection& operator=(const TrackMatteSection&) = delete;

    // The clip's Track Matte Key, read again (hidden when it has none).
    void ShowClip(const BE::Ref<BE::ITrackItem>& clip);
    bool HasEffect() const { return bool(Effect()); }
    // The height its rows take.
    static int Height();

    Tuvex::CategorySelector& GetMatte() { return *mMatte; }
    Tuvex::CategorySelector& GetCompositeUsing() { return *mComposite; }
    Tuvex::CheckBoxControl& GetReverse() { return *mReverse; }

protected:
    void FinishCreateSelf(const Tuvex::Rect& bounds) override;
    void SetBoundsSelf(const Tuvex::Rect& bounds) override;
    void DestroySelf() override;

private:
    void OnMessage(const qelcore::messaging::Message& message);
    BE::Ref<BE::IComponent> Effect() const;
    float ParamValue(const char16_t* name, float otherwise) const;
    bool SetParam(const char16_t* name, float value);
    void ReportToTheStep(const char16_t* name, float value) const;
    void Layout();

    qelcore::utility::ImmutableString mStation;
    BE::Ref<BE::ITrackItem> mClip;
    Tuvex::Static mMatteLabel;
    Tuvex::Static mCompositeLabel;
    std::unique_ptr<Tuvex::CategorySelector> mMatte;
    std::unique_ptr<Tuvex::CategorySelector> mComposite;
    std::unique_ptr<Tuvex::CheckBoxControl> mReverse;
    qelcore::messaging::ScopedListener mListener{[this](const qelcore::messaging::Message& m) { OnMessage(m); }};
};

}  // namespace ClipOptionsBay
