#pragma once
// The action bar the expert and quick workspaces share. Its expert-audio
// flag is set while the expert workspace's bar shows its audio tools.
#include "Workspace/ActionBar.h"

namespace WCV {

class CommonActionBar : public WSP::ActionBar {
public:
    explicit CommonActionBar(Tuvex::ViewBase* parent) : WSP::ActionBar(parent) {}
    bool IsExpertAudioMode() const { return mExpertAudioMode; }
    void SetExpertAudioMode(bool on) { mExpertAudioMode = on; }

private:
    bool mExpertAudioMode = false;
};

}  // namespace WCV
