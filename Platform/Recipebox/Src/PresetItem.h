/*
 * Holds one parsed preset together with its origin and answers the interface mostly by copying
 * members out. The getters without a body here compute their value from the record. Everything is
 * fixed at construction except the work-area choice, which callers can change later.
 */
#pragma once
// The preset item: a record read from one file, where it was found and
// whether the user made it.
#include "Recipebox/PresetItem.h"

namespace Recipebox {

class PresetItem final : public qelcore::classref::UnknownImpl<IPresetItem> {
public:
    // The work-area flag starts from mRecord, because the parameter has been moved from by then;
    // mRecord must therefore stay declared before mWorkAreaOnly.
    PresetItem(PresetRecord record, PlatformString path, PlatformString category, PlatformString key, bool custom)
        : mRecord(std::move(record)),
          mPath(std::move(path)),
          mCategory(std::move(category)),
          mKey(std::move(key)),
          mCustom(custom),
          mWorkAreaOnly(mRecord.workAreaOnly) {}

    PlatformString GetName() const override { return mRecord.name; }
    PlatformString GetPresetFormat() const override;
    PlatformString GetPresetFormatName() const override { return mRecord.formatName; }
    PlatformString GetPath() const override { return mPath; }
    bool IsCustom() const override { return mCustom; }
    bool IsWorkAreaOnly() const override { return mWorkAreaOnly; }
    // Changes this item's own flag only: GetRecord() still returns the value the record was built
    // with.
    void SetWorkAreaOnly(bool workAreaOnly) override { mWorkAreaOnly = workAreaOnly; }
    qelcore::geom::Rect GetFrameRect() const override { return {0, 0, mRecord.width, mRecord.height}; }
    // The record's figure as it stands, even when zero; GetDataRate() can work one out for WAV.
    double GetBitRate() const override { return mRecord.bitRate; }
    std::int32_t GetFieldType() const override { return mRecord.fieldType; }
    double GetDataRate() const override;
    qelmediatypes::FrameRate GetFrameRate() const override;
    qelmediatypes::PixelAspectRatio GetPixelAspectRatio() const override;
    PlatformString GetDescription() const override { return mRecord.description; }
    std::int32_t GetQuality() const override { return mRecord.quality; }
    PlatformString GetCategory() const override { return mCategory; }
    PlatformString GetKey() const override { return mKey; }
    const PresetRecord& GetRecord() const override { return mRecord; }

private:
    PresetRecord mRecord;
    PlatformString mPath;
    PlatformString mCategory;
    PlatformString mKey;
    bool mCustom;
    bool mWorkAreaOnly;
};

}  // namespace Recipebox
