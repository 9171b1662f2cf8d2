// Links out of Gopher space: an item of type 'h' whose selector begins with
// "URL:" names a URL rather than a document on its server. Pure text work.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/gopher_url.h"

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
