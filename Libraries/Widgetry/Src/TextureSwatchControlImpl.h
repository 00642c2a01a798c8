/*
 * Declares the object behind a TextureSwatchControl, which that control owns and which refers back
 * to it weakly. SetUp has to run before the first paint, as it makes the bitmaps that PaintSelf
 * shows.
 */
#pragma once
// The texture swatch's implementation: the name, the loaded texture and the
// checkerboard behind it, painting and the click.
#include <cstdint>
#include <memory>
#include <string>

#include "Kasp/ParamColor.h"
#include "Tuvex/Blittable32BitPixels.h"
#include "Tuvex/CanBeIndeterminate.h"
#include "Tuvex/ControlDrawingHelper.h"
#include "Tuvex/ControlView.h"
#include "Tuvex/GDIObjectID.h"
#include "Widgetry/Checkerboard.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class TextureSwatchControl;

class TextureSwatchControlImpl : public SubViewControlViewImpl,
                                 public ControlDrawingHelper,
                                 public virtual CanBeIndeterminate {
public:
    explicit TextureSwatchControlImpl(TextureSwatchControl* owner);
    ~TextureSwatchControlImpl() override;

    // From here on a pending load fails and a click does nothing, as both look up the owner first.
    void DetachControlView() override { mOwner.Reset(); }
    // After the sub-view is created: the id, the colour and both bitmaps.
    void SetUp(unsigned int controlID, const Rect& bounds);

    const qelcore::utility::ImmutableString& GetStationID() const { return mStation; }
    const std::u16string& GetTextureName() const { return mTextureName; }
    bool SetTextureName(const std::u16string& name, bool loadNow);
    virtual void SetBackgroundColorID(const GDIObjectID& id);

protected:
    void PaintSelf(DC& dc) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    void NotifyIndeterminateChanged(bool indeterminate) override { Invalidate(); }

private:
    // Does its work only while mLoadPending is set, so callers set the flag first.
    bool LoadTexture(const std::u16string& name);

    WeakRef<TextureSwatchControl> mOwner;
    // Registered in the constructor and disposed of in the destructor, so its life is that of this
    // object.
    qelcore::utility::ImmutableString mStation;
    std::uint32_t mControlID = 0;
    Kasp::ParamColor<unsigned char> mBackgroundColor{0, 0, 0};
    // Null until SetUp. Both bitmaps are two pixels narrower and lower than the control: 50 x 20
    // gives 48 x 18.
    std::unique_ptr<Checkerboard> mCheckerboard;
    std::unique_ptr<OSBlittable32BitPixels> mTextureBuffer;
    std::u16string mTextureName;
    // True when the buffer has yet to be filled for the current name.
    bool mLoadPending = true;
    // Set for as long as the file dialog runs.
    bool mDialogOpen = false;
};

}  // namespace Tuvex
