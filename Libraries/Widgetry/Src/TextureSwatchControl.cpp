/*
 * Owns the swatch's implementation and forwards to it, so the control object can exist before
 * Create and after Destroy, when there is none. In that state calls are dropped and SetTextureName
 * returns false. The implementation calls back into LoadTextureImage and RunFileDialog for the
 * pixels and the file choice.
 */
#include "Widgetry/TextureSwatchControl.h"

#include "TextureSwatchControlImpl.h"
#include "qelcore/debug/Debug.h"

namespace Tuvex {

TextureSwatchControl::TextureSwatchControl(ViewBase* parent) : ControlView(parent) {}

TextureSwatchControl::~TextureSwatchControl() {
    if (mImpl) {
        ControlView::Destroy();
        mImpl.reset();
    }
}

void TextureSwatchControl::Create(ViewBase* parent, const Rect& bounds, unsigned int controlID) {
    if (mImpl) {
        qelcore::debug::BreakAfterAssertDialog("mImpl.get() == NULL", __FILE__, __func__);
        ControlView::Destroy();
        mImpl.reset();
    }
    mImpl = std::make_unique<TextureSwatchControlImpl>(this);
    mImpl->SubView::Create(parent, bounds);
    mImpl->SetUp(controlID, bounds);
}

void TextureSwatchControl::Destroy() {
    // The base goes first, while GetControlViewImpl still returns the implementation; after the
    // reset it returns null.
    ControlView::Destroy();
    mImpl.reset();
}

ControlViewImpl* TextureSwatchControl::GetControlViewImpl() const { return mImpl.get(); }

// Every Create registers a new station, so a listener must ask for the id again after it.
qelcore::utility::ImmutableString TextureSwatchControl::GetStationID() {
    return mImpl ? mImpl->GetStationID() : qelcore::utility::ImmutableString();
}

// Without an implementation the caller's string keeps its old value.
void TextureSwatchControl::GetTextureName(std::u16string& name) {
    if (mImpl) name = mImpl->GetTextureName();
}

bool TextureSwatchControl::SetTextureName(std::u16string& name, bool loadNow) {
    return mImpl ? mImpl->SetTextureName(name, loadNow) : false;
}

void TextureSwatchControl::SetBackgroundColorID(const GDIObjectID& id) {
    if (mImpl) mImpl->SetBackgroundColorID(id);
}

bool TextureSwatchControl::LoadTextureImage(Blittable32BitPixels&, const std::u16string&, int, int, int, float) {
    return true;
}

// Reports a choice with the path unchanged, so a click then ends in a broadcast for the current
// name.
bool TextureSwatchControl::RunFileDialog(std::u16string&, std::u16string&, std::u16string&, std::u16string&, int,
                                         void*) {
    return true;
}

}  // namespace Tuvex
