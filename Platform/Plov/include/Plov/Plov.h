#pragma once
// Product identity: what the platform knows about the application it runs.
#include <string>

namespace Plov {

enum class ApplicationType : int {
    kUnknown = 0,
    kEditor = 4,             // this consumer editor
    kProfessionalEditor = 5,
};

// Sets the identity once at start-up. build and features may be null (the
// build then reads "0"); a second call replaces the first.
void Initialize(int applicationType, const char* name, const char* version, const char* build = nullptr,
                const char* features = nullptr, bool trial = false);
bool IsInitialized();

int GetApplicationType();
std::string GetApplicationName();
std::string GetApplicationVersion();
std::string GetApplicationBuild();
// The short name used in file names ("Vantrelle Mirovel" -> "VantrelleMirovel").
std::string GetApplicationShortName();

namespace Feature {
// Whether the product carries the 5.1-channel audio feature (always on here).
bool Audio51();
}  // namespace Feature

}  // namespace Plov
