/*
 * Decides from an item's type and selector whether it is a web link, and acts on it before any
 * connection is made. A gopher link rewrites the caller's item in place, so the transaction can go
 * on with the new address; an external one is bookmarked or passed to the desktop. Whatever ends
 * here leaves its result on the status line.
 */
#include "engine/follow_web_link.h"

#include <cstdint>

#include "engine/engine_ui.h"
#include "engine/notifications.h"
#include "gopher/web_link.h"
#include "platform/shellexec/shellapi.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"

namespace {

void OpenWithDesktop(const std::string& url) {
    const win::HINSTANCE started =
        win::ShellExecute(CurrentEngineUi().ownerWindow(), nullptr, url.c_str(), nullptr, nullptr,
                          win::SW_SHOWNORMAL);
    // Results of 32 or less are the platform's error codes.
    const bool failed = reinterpret_cast<std::uintptr_t>(started) <= 32;
    ShowStatus(failed ? kStatusLaunchFailed : kStatusIdleBanner);
}

}  // namespace

WebLinkOutcome FollowWebLink(GopherItem& item, SaveMode save) {
    const WebLink link = WebLinkOf(item.type, item.selector());
    switch (link.kind) {
        case WebLinkKind::None:
            return WebLinkOutcome::NotALink;
        case WebLinkKind::Gopher:
            // link.gopher is dereferenced for this kind alone. A target the item cannot take ends
            // the request instead of falling back to the item's old server.
            if (PointItemAtUrl(item, *link.gopher))
                return WebLinkOutcome::Redirected;
            ShowStatus(kStatusLaunchFailed);
            return WebLinkOutcome::Done;
        // When addBookmark returns 0 the user has already been told, so the status line just goes
        // back to the idle banner.
        case WebLinkKind::External:
            // Kept as a link, as a telnet entry is.
            if (save == SaveMode::Keep)
                ShowStatus(CurrentEngineUi().addBookmark(item) == 1 ? kStatusBookmarkAdded
                                                                    : kStatusIdleBanner);
            else
                OpenWithDesktop(link.url);
            return WebLinkOutcome::Done;
        case WebLinkKind::Refused:
            ShowStatus(kStatusLaunchFailed);
            return WebLinkOutcome::Done;
    }
    return WebLinkOutcome::Done;
}
