/*
 * Passes notices to the box set last. While none is set, ShowNotice drops the message, so callers
 * need no check of their own.
 */
#include "Dravo/Notices.h"

#include <utility>

namespace Dravo {

namespace {
NoticeBox& TheNoticeBox() {
    static NoticeBox show;
    return show;
}
}  // namespace

void SetNoticeBox(NoticeBox show) { TheNoticeBox() = std::move(show); }

void ShowNotice(const qelcore::utility::PlatformString& message, const qelcore::utility::PlatformString& title) {
    if (const auto& show = TheNoticeBox()) show(message, title);
}

}  // namespace Dravo
