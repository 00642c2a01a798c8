#pragma once
// A small preview of a texture image over a checkerboard, inside a swatch
// edge. A click asks the owner (through RunFileDialog) for another texture
// file; when one was chosen and loaded, TextureSwatchChangedMessage goes out
// on the control's station. The control reads no files: clients derive from
// the facade and override LoadTextureImage and RunFileDialog, whose own
// versions do nothing and report success.
#include <cstdint>
#include <memory>
#include <string>

#include "Tuvex/Blittable32BitPixels.h"
#include "Tuvex/ControlView.h"
#include "Tuvex/GDIObjectID.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class TextureSwatchControlImpl;

class ImageLoadReq {
public:
    virtual ~ImageLoadReq() = default;
    // Writes the named texture into the buffer (width x height pixels, the
    // row stride in bytes); true when it did.
    virtual bool LoadTextureImage(Blittable32BitPixels& target, const std::u16string& textureName, int width,
                                  int height, int rowBytes, float scale) = 0;
};

class FileDialogReq {
public:
    virtual ~FileDialogReq() = default;
    // Lets the user choose a file: path comes in as the current one and goes
    // out as the chosen one; true when the user chose.
    virtual bool RunFileDialog(std::u16string& title, std::u16string& path, std::u16string& filter,
                               std::u16string& defaultExtension, int options, void* context) = 0;
};

struct TextureSwatchChangedMessage : qelcore::messaging::MessageImpl<TextureSwatchChangedMessage> {
    explicit TextureSwatchChangedMessage(std::uint32_t controlID) : id(controlID) {}
    std::uint32_t id;
};

class TextureSwatchControl : public ControlView, public ImageLoadReq, public FileDialogReq {
public:
    explicit TextureSwatchControl(ViewBase* parent);
    ~TextureSwatchControl() override;

    // Makes the control under parent at bounds (hidden until shown).
    void Create(ViewBase* parent, const Rect& bounds, unsigned int controlID);
    void Destroy() override;

    // Empty when not created.
    qelcore::utility::ImmutableString GetStationID();
    void GetTextureName(std::u16string& name);
    // A new name is shown from the next paint; with loadNow it is loaded at
    // once, and a failing load keeps the old name (false). False when not
    // created.
    bool SetTextureName(std::u16string& name, bool loadNow);
    virtual void SetBackgroundColorID(const GDIObjectID& id);

    bool LoadTextureImage(Blittable32BitPixels& target, const std::u16string& textureName, int width, int height,
                          int rowBytes, float scale) override;
    bool RunFileDialog(std::u16string& title, std::u16string& path, std::u16string& filter,
                       std::u16string& defaultExtension, int options, void* context) override;

protected:
    ControlViewImpl* GetControlViewImpl() const override;

private:
    std::unique_ptr<TextureSwatchControlImpl> mImpl;
};

}  // namespace Tuvex
