#pragma once
// The state of a preset item.
#include "BE/IMasterClip.h"
#include "KitPanel/PresetItem.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/WeakRef.h"
#include "Varn/RenderFrame.h"
#include "qelmediatypes/PixelTypes.h"

namespace KitPanel {

class PresetItem::PrivateImpl {
public:
    qelcore::utility::PlatformString presetPath;
    qelcore::utility::PlatformString effectsPresetPath;
    qelcore::classref::InterfaceRef<Varn::IRenderFrame> renderFrame;
    Tuvex::WeakRef<Tesk::MediaListView> listView;
    qelcore::utility::PlatformString thumbnailPath;
    Tuvex::Bitmap freeBadge;
    Tuvex::Bitmap paidBadge;
    qelcore::classref::InterfaceRef<Pell::IVideoFrame> renderedFrame;
    qelcore::classref::InterfaceRef<Pell::IVideoFrame> playButtonFrame;
    std::int32_t pendingRequest = 0;
    qelmediatypes::PixelAspectRatio clipPixelAspectRatio;
    qelcore::geom::RectT<int> clipFrameRect;
    std::int32_t presetIndex = 0;
    BE::Ref<BE::IMasterClip> previewMasterClip;
    // The preview is made once: a null clip is remembered as well.
    bool previewMade = false;
};

namespace internal {
// Media of a file made with the project's settings; empty when the file is
// not media (PresetItemClips.cpp).
BE::Ref<BE::IMasterClip> CreateMediaMasterClip(const qelcore::utility::PlatformString& path,
                                               const BE::Ref<BE::IProjectSettings>& settings);
}  // namespace internal

}  // namespace KitPanel
