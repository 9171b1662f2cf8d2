// gopher:// URLs (RFC 4266): gopher://host[:port]/[T[selector]], where the
// selector is percent-encoded and an encoded TAB (%09) starts a search
// string, a second one a Gopher+ string. Pure text work: nothing here
// resolves or connects.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gopher/ports.h"

struct GopherUrl {
    std::string host;  // a host name or an IPv4 literal
    int port = kGopherPort;
    char type = '1';
    std::string selector;                   // decoded bytes, never a TAB, CR or LF
    std::optional<std::string> search;      // after the first %09, decoded
    std::optional<std::string> gopherPlus;  // after the second %09, decoded
};

struct GopherUrlReading {
    std::optional<GopherUrl> url;
    // Why the text is refused, as a sentence for a message box; empty when
    // url holds the result.
    std::string_view problem;
};

// The text names the gopher scheme ("gopher://", in any case), so it is
// meant as a URL rather than as a host name.
bool IsGopherUrl(std::string_view text);

// Blanks around the text (as a paste brings them) are ignored; a fragment
// ('#' and what follows) is never part of the request and is dropped.
GopherUrlReading ReadGopherUrl(std::string_view text);

// The inverse: a URL that ReadGopherUrl reads back into the same fields.
// The port is left out when it is 70.
std::string GopherUrlText(const GopherUrl& url);

// Every byte outside the unreserved characters and the path's own
// punctuation becomes %XX.
std::string PercentEncoded(std::string_view bytes);

// What Tunnelix asks the server for. A search (type 7) whose words the URL
// carries asks for its result menu at once: a menu ('1') at the selector,
// a TAB and the words, with TABs, CRs and LFs in the words made blanks.
// Anything else asks for the URL's type and selector. The Gopher+ string
// is not sent: Tunnelix learns from a server's menus what it offers.
struct GopherUrlRequest {
    char type = '1';
    std::string selector;
};
GopherUrlRequest RequestOfUrl(const GopherUrl& url);
