/*
 * Holds the message, title and label texts of the export plug-ins as constants that callers pass
 * whole to Localize. Each string is a key path, an equals sign and the text itself, so the path is
 * as much a part of the constant as the wording. Some texts carry @0 and @1 marks for values
 * filled in later, and the reason texts are made to be placed inside kFolderUnusable.
 */
#pragma once
// The plug-ins' texts shared by all three, and the localiser call.
#include "qelcore/config/Localizer.h"
#include "qelcore/utility/PlatformString.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;

using qelcore::config::Localize;

namespace Texts {
// AddSubDestination localizes this into the data of every sub-destination it creates.
inline constexpr const char* kNextButton = "$$$/Libraries/SharingCenter/PC/SCPCNextButtonString=Save";
inline constexpr const char* kNoCustom =
    "$$$/Libraries/SharingCenter/PC/SCPCNoCustomInCustomView=You can continue only if you have Custom Preset. Please Create one and try again !!";
inline constexpr const char* kErrorTitle = "$$$/Libraries/SharingCenter/PC/SCPCErrorTitleString=Error";
inline constexpr const char* kEmptySequence =
    "$$$/Libraries/SharingCenter/PC/SCPCErrorEmptySequence=Your movie is empty. Please add some clips to the storyrail or timeline.";
inline constexpr const char* kNoVideoTitle = "$$$/Libraries/SharingCenter/PC/SCPCErrorVideoEmptySequenceTitle=No Image/Video";
inline constexpr const char* kGeneric =
    "$$$/Libraries/SharingCenter/PC/SCPCErrorGenericString=An error occurred while trying to perform the operation.";
// A place the file cannot go to: @0 the folder, @1 why. Every refusal of
// a folder or a file name, before the render or from it, says it so.
inline constexpr const char* kFolderUnusable =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderUnusable=Nothing was saved: the folder \"@0\" cannot take the file: @1. Please choose another folder and try again.";
// The reasons from here to kFileReadOnlyReason are clauses, not sentences: they take the place of
// @1 in kFolderUnusable, which supplies the full stop. This one reads "cannot take the file: it
// does not exist. Please choose another folder and try again."
inline constexpr const char* kFolderMissingReason = "$$$/Libraries/SharingCenter/PC/SCPCFolderMissingReason=it does not exist";
inline constexpr const char* kFolderIsFileReason =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderIsFileReason=it is a file, not a folder";
inline constexpr const char* kFolderNoPermissionReason =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderNoPermissionReason=you do not have permission to write in it";
inline constexpr const char* kFolderReadOnlyDiskReason =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderReadOnlyDiskReason=it is on a read-only file system";
inline constexpr const char* kFolderDiskFullReason =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderDiskFullReason=the disk it is on is full";
inline constexpr const char* kFolderNoNewFileReason =
    "$$$/Libraries/SharingCenter/PC/SCPCFolderNoNewFileReason=no file can be made in it";
inline constexpr const char* kFileNotWrittenReason =
    "$$$/Libraries/SharingCenter/PC/SCPCFileNotWrittenReason=the file could not be written in it";
// @0 the file name as typed.
inline constexpr const char* kNoFileNameReason = "$$$/Libraries/SharingCenter/PC/SCPCNoFileNameReason=no file name was given";
// The @0 here is the file name, while the @0 of kFolderUnusable is the folder. The reason
// therefore needs its own mark filled separately, before it becomes the @1 of the whole sentence.
inline constexpr const char* kNotAFileNameReason =
    "$$$/Libraries/SharingCenter/PC/SCPCNotAFileNameReason=\"@0\" does not name a file in it";
inline constexpr const char* kFileIsFolderReason = "$$$/Libraries/SharingCenter/PC/SCPCFileIsFolderReason=\"@0\" in it is a folder";
inline constexpr const char* kFileReadOnlyReason = "$$$/Libraries/SharingCenter/PC/SCPCFileReadOnlyReason=\"@0\" in it is read-only";
inline constexpr const char* kPathErrorTitle = "$$$/Libraries/SharingCenter/PC/SCPCPathErrorTitleString=Export Error";
inline constexpr const char* kOverwriteSuffix =
    "$$$/Libraries/SharingCenter/PC/SCPCWarningOverwriteSuffix= already exists. Do you want to replace it?";
// Also the title of the question ConfirmAndDeleteUserPreset asks.
inline constexpr const char* kWarningTitle = "$$$/Libraries/SharingCenter/PC/SCPCWarningTitleString=Warning";
// This key and the next two lie under Tesk, unlike the others here. Changing a path changes the
// key that is looked up, even when the wording stays.
inline constexpr const char* kInUse =
    "$$$/Libraries/Tesk/HSCompileErrorInUseByVantrelle=Unable to save file. Destination file is in use by Quendor Vantrelle Mirovel.";
inline constexpr const char* kInvalidPathCaption = "$$$/Libraries/Tesk/TeskReusableSavePaneInvalidPathCaption=Invalid File Path";
// Same wording as kPathErrorTitle under another key, so the two can be translated apart.
inline constexpr const char* kCompileErrorCaption = "$$$/Libraries/Tesk/HSCompileErrorCaption=Export Error";
inline constexpr const char* kProgressStatus = "$$$/Libraries/SharingCenter/PC/SCPCProgressStatusCompile=Rendering Media...";
inline constexpr const char* kConfirmationBold = "$$$/Libraries/SharingCenter/PC/PCConfirmationPageBoldStr=Save Complete!";
}  // namespace Texts

}  // namespace SharingCenter
