// Links out of Gopher space: an item of type 'h' whose selector begins with
// "URL:" names a URL rather than a document on its server. Pure text work.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gopher/gopher_item.h"
#include "gopher/gopher_url.h"

enum class WebLinkKind {
    None,      // not such a link: an ordinary item
    Gopher,    // a gopher:// URL, opened inside Tunnelix
    External,  // http, https, ftp, gemini or mailto, for the desktop's opener
    Refused,   // another scheme, a malformed URL, or one the opener could take for an option
};

struct WebLink {
    WebLinkKind kind = WebLinkKind::None;
    std::string url;                  // the text after "URL:"
    std::optional<GopherUrl> gopher;  // for WebLinkKind::Gopher
};

WebLink WebLinkOf(char type, std::string_view selector);

// Makes item the one the URL names (its type, selector, host and port),
// keeping its display string as the new page's title. False, with item
// unchanged, when the host or the selector would not fit its fields.
bool PointItemAtUrl(GopherItem& item, const GopherUrl& url);
