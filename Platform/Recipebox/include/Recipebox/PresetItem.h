#pragma once
// A preset of the preset manager: one output format with its settings, read
// from one preset file.
#include "Recipebox/PresetFile.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/geom/Geom.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/PixelTypes.h"

namespace Recipebox {

class IPresetItem : public qelcore::classref::Unknown {
public:
    static const qelcore::classref::InterfaceID& GetIID();

    virtual PlatformString GetName() const = 0;
    virtual PlatformString GetPresetFormat() const = 0;
    virtual PlatformString GetPresetFormatName() const = 0;
    virtual PlatformString GetPath() const = 0;
    virtual bool IsCustom() const = 0;
    virtual bool IsWorkAreaOnly() const = 0;
    virtual void SetWorkAreaOnly(bool workAreaOnly) = 0;
    virtual qelcore::geom::Rect GetFrameRect() const = 0;
    virtual double GetBitRate() const = 0;
    virtual std::int32_t GetFieldType() const = 0;

    // Further data the settings views show.
    virtual double GetDataRate() const = 0;  // kbit/s of the whole output
    virtual qelmediatypes::FrameRate GetFrameRate() const = 0;
    virtual qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const = 0;
    virtual PlatformString GetDescription() const = 0;
    virtual std::int32_t GetQuality() const = 0;
    // The folder the preset is listed under ("Image", "Audio", "Quick") and
    // its key ("Frame", "GIF", ...); a custom preset's key is "Custom".
    virtual PlatformString GetCategory() const = 0;
    virtual PlatformString GetKey() const = 0;
    virtual const PresetRecord& GetRecord() const = 0;
};

using PresetItemRef = qelcore::classref::InterfaceRef<IPresetItem>;

}  // namespace Recipebox
