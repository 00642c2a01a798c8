#pragma once
// What a project renders with: its video field type and its audio settings,
// as the compilers and the export analytics read them.
#include "BE/IProject.h"

namespace BE {

class IVideoCompileSettings : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual qelmediatypes::FieldType GetFieldType() const = 0;
};

class IAudioCompileSettings : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual Ref<IAudioSettings> GetAudioSettings() const = 0;
};

namespace CompileSettings {
// The compile settings of a project's settings (empty for empty settings).
Ref<IVideoCompileSettings> GetVideoCompileSettings(const Ref<IProjectSettings>& settings);
Ref<IAudioCompileSettings> GetAudioCompileSettings(const Ref<IProjectSettings>& settings);
}  // namespace CompileSettings

}  // namespace BE
