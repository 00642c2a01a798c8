#pragma once
// Where the executable lies and where the user's data of a product goes.
#include <string>

namespace FU {

// The executable's full path ("/" separators), or its folder without a
// trailing "/".
std::string GetModulePathUtf8(bool withFileName);
// The application-data folder of the user (or of all users), ending with
// "\"; empty when neither can be found.
std::string GetAppDataFolderUtf8(bool allUsers);
// <app data>Quendor\<product>\[<subfolder>\]
std::string BuildUserDataPath(bool allUsers, const std::string& product, const std::string& subfolder);
// Software\Quendor\<product>\[<subkey>\]
std::u16string BuildUserRegistryKeyPath(const std::string& product, const std::string& subkey);

}  // namespace FU
