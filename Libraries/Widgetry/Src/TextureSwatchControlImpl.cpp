/*
 * Keeps the texture's name apart from its pixels: a new name is either loaded at once or marked
 * pending and loaded by the next paint that needs it. The owner supplies the pixels and the file
 * dialog, and each use checks that it is still there. A click runs the dialog, sets the chosen
 * name and broadcasts the change on this control's own station.
 */
#include "TextureSwatchControlImpl.h"

#include <algorithm>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Widgetry/TextureSwatchControl.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

TextureSwatchControlImpl::TextureSwatchControlImpl(TextureSwatchControl* owner)
    : mOwner(owner), mStation(qelcore::messaging::RegisterUniqueStation()) {}

TextureSwatchControlImpl::~TextureSwatchControlImpl() { qelcore::messaging::DisposeStation(mStation); }

void TextureSwatchControlImpl::SetUp(unsigned int controlID, const Rect& bounds) {
    mControlID = controlID;
    const Color c = ColorManager::GetColor(kColor_WindowBackground);
    mBackgroundColor = {c.red, c.green, c.blue};
    // Inside the one-pixel swatch edge; bounds under 2 x 2 leave nothing.
    const int w = std::max(0, bounds.width - 2), h = std::max(0, bounds.height - 2);
    int status = 0;
    mCheckerboard = std::make_unique<Checkerboard>(w, h, &status);
    status = 0;
    mTextureBuffer = std::make_unique<OSBlittable32BitPixels>(w, h, &status);
}

void TextureSwatchControlImpl::SetBackgroundColorID(const GDIObjectID& id) {
    const Color c = ColorManager::GetColor(id);
    mBackgroundColor = {c.red, c.green, c.blue};
    Invalidate();
}

// Returns true at once when nothing is pending. The flag is cleared on failure too, so a texture
// that cannot load is not tried again at every paint.
bool TextureSwatchControlImpl::LoadTexture(const std::u16string& name) {
    if (!mLoadPending) return true;
    bool loaded = false;
    if (TextureSwatchControl* owner = mOwner.Get(); owner && mTextureBuffer) {
        int w = 0, h = 0, rowBytes = 0;
        mTextureBuffer->getPixels(&w, &h, &rowBytes);
        loaded = owner->LoadTextureImage(*mTextureBuffer, name, w, h, rowBytes, 1.0f);
        if (loaded && mCheckerboard) {
            // The checkerboard goes into the texture's own buffer once per load, so painting stays
            // a single blit.
            if (void* pixels = mTextureBuffer->getPixels(nullptr, nullptr, nullptr))
                mCheckerboard->Composite(pixels, w, h, rowBytes);
        }
    }
    mLoadPending = false;
    return loaded;
}

bool TextureSwatchControlImpl::SetTextureName(const std::u16string& name, bool loadNow) {
    if (name.empty()) {
        if (mTextureName.empty()) return true;
        mTextureName.clear();
        SetIndeterminate(false, false);
        mLoadPending = true;
        Invalidate();
        return true;
    }
    // The same name again counts as success and does not reload the pixels.
    if (name == mTextureName) return true;
    mLoadPending = true;
    bool result = true;
    if (loadNow) {
        // Loading comes before the name is stored: on failure the old name stays and the caller
        // gets false.
        result = LoadTexture(name);
        if (!result) return false;
    }
    mTextureName = name;
    SetIndeterminate(false, false);
    Invalidate();
    return result;
}

void TextureSwatchControlImpl::PaintSelf(DC& dc) {
    Rect r = ClientRect(false);
    dc.FillRect(r, Color(mBackgroundColor.red, mBackgroundColor.green, mBackgroundColor.blue));
    DrawSwatchEdge(dc, &r, kSwatchEdgeFrame);
    // A disabled or indeterminate swatch shows just background and edge, and a pending load keeps
    // waiting.
    if (!IsEnabled() || IsIndeterminate()) return;
    // The flag also starts out set, so the owner can be asked to load an empty name; the bare
    // checkerboard is what is shown then.
    if (mLoadPending) LoadTexture(mTextureName);
    OSBlittable32BitPixels* shown =
        mTextureName.empty() ? static_cast<OSBlittable32BitPixels*>(mCheckerboard.get()) : mTextureBuffer.get();
    if (shown) shown->blitToDevice(dc, r.x, r.y, 0, 0, r.width, r.height);
}

bool TextureSwatchControlImpl::LeftButtonUpSelf(const Point& point, KeyModifiers mods) {
    // The dialog's loop can deliver another click here, which is swallowed so that a second dialog
    // does not open.
    if (mDialogOpen) return true;
    TextureSwatchControl* owner = mOwner.Get();
    if (!owner) return true;
    std::u16string title, path = mTextureName, filter, extension;
    const WeakRef<ViewBase> self(this);
    mDialogOpen = true;
    const bool chosen = owner->RunFileDialog(title, path, filter, extension, 0, nullptr);
    // The dialog runs its own loop: the control may be gone by now.
    if (!self.Get()) return true;
    mDialogOpen = false;
    // Choosing the name already held broadcasts as well, since SetTextureName returns true for it.
    if (chosen && SetTextureName(path, true))
        qelcore::messaging::BroadcastMessage(mStation, TextureSwatchChangedMessage(mControlID));
    return true;
}

}  // namespace Tuvex
