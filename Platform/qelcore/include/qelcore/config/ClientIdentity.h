#pragma once
// What the platform knows about the client application that hosts it: set
// once at start-up, read by anything that names the product or its version.
#include "qelcore/utility/PlatformString.h"

namespace qelcore::config {

void SetClientName(const utility::PlatformString& name);
void SetCompanyName(const utility::PlatformString& name);
void SetClientVersion(const utility::PlatformString& version);
void SetClientInternalVersion(const utility::PlatformString& version);
void SetClientBuildNumber(const utility::PlatformString& build);
void SetSuiteClientFamily(const utility::PlatformString& family);
void SetSAPCode(const utility::PlatformString& code);

utility::PlatformString GetClientName();
utility::PlatformString GetCompanyName();
utility::PlatformString GetClientVersion();
utility::PlatformString GetClientInternalVersion();
utility::PlatformString GetClientBuildNumber();
utility::PlatformString GetSuiteClientFamily();
utility::PlatformString GetSAPCode();

}  // namespace qelcore::config
