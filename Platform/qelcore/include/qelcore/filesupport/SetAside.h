#pragma once
// A file the editor keeps by a fixed name in the user's folders (the
// preferences, a layout, the registry) that it cannot use is neither read
// nor written over: it is set aside under a name of its own, so whatever it
// still holds can be recovered, and the user hears why. One line on standard
// error names the file, the reason and where it went, and a SetAsideMessage
// is posted to the UI thread on SetAsideStation(), which the editor shows on
// the desktop: once for each file (one that could not be set aside, met again
// at a reload, is not told twice).
#include <string>
#include <string_view>

#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace qelcore::filesupport {

struct SetAsideNotice {
    std::string what;    // "preferences file", "layout file", ...
    std::string file;    // the path it had
    std::string reason;  // why it was not used
    std::string keptAs;  // the path it has now (or of the copy kept); empty: left as it was
};

struct SetAsideMessage : messaging::MessageImpl<SetAsideMessage> {
    explicit SetAsideMessage(SetAsideNotice n) : notice(std::move(n)) {}
    SetAsideNotice notice;
};

const utility::ImmutableString& SetAsideStation();

// Whether the user is also told on the desktop, or the caller tells in its own words.
enum class SetAsideNotify { kDesktop, kCallerTells };

// Renames path to the first free name of "<path>.bad", "<path>.bad-2",
// "<path>.bad-3", ..., never over a file set aside before. Returns the new
// path; empty when the file could not be moved (that is said instead, and
// the caller must then not write over the file).
std::string SetAside(const std::string& path, std::string_view what, std::string_view reason,
                     SetAsideNotify notify = SetAsideNotify::kDesktop);

// For a file that was read in part (damaged entries left out) and will be
// saved again without them: a copy of bytes, the file as it was read, is
// kept under the first free name as SetAside names it; the file stays.
// Returns the copy's path; empty when no copy could be made (said).
std::string KeepCopy(const std::string& path, std::string_view bytes, std::string_view what, std::string_view reason,
                     SetAsideNotify notify = SetAsideNotify::kDesktop);

}  // namespace qelcore::filesupport
