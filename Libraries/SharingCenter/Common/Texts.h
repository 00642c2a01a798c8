#pragma once
// The plug-ins' texts shared by all three, and the localiser call.
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/PlatformString.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;

using qelcore::config::Localize;

namespace Texts {
inline constexpr const char* kNextButton = "$$$/Libraries/SharingCenter/PC/SCPCNextButtonString=Save";
inline constexpr const char* kNoCustom =
    "$$$/Libraries/SharingCenter/PC/SCPCNoCustomInCustomView=You can continue only if you have Custom Preset. Please Create one and try again !!";
inline constexpr const char* kErrorTitle = "$$$/Libraries/SharingCenter/PC/SCPCErrorTitleString=Error";
inline constexpr const char* kEmptySequence =
    "$$$/Libraries/SharingCenter/PC/SCPCErrorEmptySequence=Your movie is empty. Please add some clips to the storyrail or timeline.";
inline constexpr const char* kNoVideoTitle = "$$$/Libraries/SharingCenter/PC/SCPCErrorVideoEmptySequenceTitle=No Image/Video";
inline constexpr const char* kGeneric =
    "$$$/Libraries/SharingCenter/PC/SCPCErrorGenericString=An error occurred while trying to perform the operation.";
inline constexpr const char* kFolderReadOnlyPrefix = "$$$/Libraries/SharingCenter/PC/SCPCFolderReadOnlyPrefix= Cannot open ";
inline constexpr const char* kFolderReadOnlySuffix =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderReadOnlySuffix= for writing. Please check the output filename and file permissions(if it already exists) and then try again.";
// A destination folder the file cannot go into: @0 the folder, @1 why.
inline constexpr const char* kFolderUnusable =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderUnusable=Nothing was saved: the folder \"@0\" cannot take the file: @1. Please choose another folder and try again.";
inline constexpr const char* kFolderMissingReason = "$$$/Libraries/SharingCenter/PC/SCPCFolderMissingReason=it does not exist";
inline constexpr const char* kFolderIsFileReason =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderIsFileReason=it is a file, not a folder";
inline constexpr const char* kPathErrorTitle = "$$$/Libraries/SharingCenter/PC/SCPCPathErrorTitleString=Export Error";
inline constexpr const char* kInvalidFileSuffix =
    "$$$/Libraries/SharingCenter/PC/SCPCErrorInvalidFileSuffix= is either read-only or a folder. Please provide a different file name and try again.";
inline constexpr const char* kOverwriteSuffix =
    "$$$/Libraries/SharingCenter/PC/SCPCWarningOverwriteSuffix= already exists. Do you want to replace it?";
inline constexpr const char* kWarningTitle = "$$$/Libraries/SharingCenter/PC/SCPCWarningTitleString=Warning";
inline constexpr const char* kInUse =
    "$$$/Libraries/Tesk/HSCompileErrorInUseByVantrelle=Unable to save file. Destination file is in use by Quendor Vantrelle Mirovel.";
inline constexpr const char* kInvalidPathCaption = "$$$/Libraries/Tesk/TeskReusableSavePaneInvalidPathCaption=Invalid File Path";
inline constexpr const char* kCompileErrorCaption = "$$$/Libraries/Tesk/HSCompileErrorCaption=Export Error";
inline constexpr const char* kProgressStatus = "$$$/Libraries/SharingCenter/PC/SCPCProgressStatusCompile=Rendering Media...";
inline constexpr const char* kConfirmationBold = "$$$/Libraries/SharingCenter/PC/PCConfirmationPageBoldStr=Save Complete!";
}  // namespace Texts

}  // namespace SharingCenter
