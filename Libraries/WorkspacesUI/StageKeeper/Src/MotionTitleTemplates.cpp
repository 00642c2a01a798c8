/*
 * Finds a title's template file again after its folder has changed, and puts a file name into a
 * message. The search cuts the stored path at a fixed pair of folder names and tries the rest
 * under the application folder, then under the templates folder. A candidate is returned only if
 * it passes IsTemplateOnDisk, so an empty result means not found.
 */
#include "MotionTitleTemplates.h"

#include "Kasp/PathUtils.h"

namespace WM {

const PlatformString& TemplatePathMarker() {
    // Built on first use and kept, so the returned reference stays valid for callers.
    static const PlatformString marker = u"Rich Title Templates" + Kasp::PathUtils::kPathSeparator + u"All_Lang";
    return marker;
}

bool IsTemplateOnDisk(const PlatformString& path) {
    // A relative path would depend on the folder the application runs in.
    if (path.empty() || path.rfind(Kasp::PathUtils::kPathSeparator, 0) != 0) return false;
    return Kasp::PathUtils::ExistsOnDisk(path, true) && !Kasp::PathUtils::IsDirectory(path);
}

PlatformString FindMovedTemplate(const PlatformString& path, const PlatformString& applicationFolder,
                                 const PlatformString& templatesFolder) {
    const auto& marker = TemplatePathMarker();
    const auto at = path.find(marker);
    if (at == PlatformString::npos) return {};
    // The marker itself stays in the tail: "/Old/Rich Title Templates/All_Lang/A/b" leaves "Rich
    // Title Templates/All_Lang/A/b", and the application folder "/New" makes "/New/Rich Title
    // Templates/All_Lang/A/b".
    const PlatformString tail = path.substr(at);

    if (!applicationFolder.empty()) {
        const PlatformString candidate = Kasp::PathUtils::AddTrailingSlash(applicationFolder) + tail;
        if (IsTemplateOnDisk(candidate)) return candidate;
    }
    if (templatesFolder.empty()) return {};
    const auto cut = templatesFolder.find(marker);
    // A folder without the marker is the templates' parent: the tail goes inside it.
    const PlatformString base = cut == PlatformString::npos ? Kasp::PathUtils::AddTrailingSlash(templatesFolder)
                                                            : templatesFolder.substr(0, cut);
    // When the templates folder contains the marker, base was cut just before it, so the marker is
    // not doubled.
    const PlatformString candidate = base + tail;
    return IsTemplateOnDisk(candidate) ? candidate : PlatformString();
}

PlatformString NameInMessage(PlatformString text, const PlatformString& name) {
    // Only the first marker is replaced, and a text without one comes back unchanged.
    auto at = text.find(u"^1");
    if (at == PlatformString::npos) at = text.find(u"%d");
    if (at == PlatformString::npos) return text;
    return text.replace(at, 2, name);  // both markers are two characters
}

}  // namespace WM
