/*
 * Reads a gopher URL into host, port, type, selector and optional strings, writes those fields
 * back as text, and turns them into the type and selector to request. ReadGopherUrl works from the
 * outside in: blanks and scheme, then fragment, authority and path, and it stops at the first
 * problem with a sentence for the user. The path is split at its encoded TABs before any
 * percent-decoding, so decoded bytes can't shift the borders between the pieces. GopherUrlText
 * encodes each piece on its own for the same reason.
 */
#include "gopher/gopher_url.h"

#include <array>
#include <cctype>

#include "gopher/request_lines.h"

namespace {

constexpr std::string_view kScheme = "gopher://";
// Holds no hex letters, so one spelling matches each encoded TAB.
constexpr std::string_view kEncodedTab = "%09";
// Five digits reach 99999 at most, so PortOf can't overflow an int before its range check.
constexpr std::size_t kLongestPortText = 5;
constexpr std::size_t kLongestHostName = 253;

constexpr std::string_view kNotGopher = "The address is not a gopher:// URL.";
constexpr std::string_view kRawControl =
    "The URL holds a blank or a control character; a URL writes them as %20, %09 and the like.";
constexpr std::string_view kUserInfo =
    "A gopher URL names no user: there is an '@' before the host.";
constexpr std::string_view kIpv6 =
    "Tunnelix reaches servers by host name or IPv4 address; IPv6 addresses are not supported.";
constexpr std::string_view kNoHost = "The URL names no host.";
constexpr std::string_view kBadHost =
    "The host holds characters that no host name has (letters, digits, '-', '.' and '_' only).";
constexpr std::string_view kBadPort = "The port is not a number from 1 to 65535.";
constexpr std::string_view kBadEscape =
    "A '%' in the URL is not followed by two hexadecimal digits.";
constexpr std::string_view kBadType = "The item type is not a printable character.";
constexpr std::string_view kLineBreak =
    "The selector holds a line break (%0D or %0A), which would end the request early.";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The cast keeps bytes from 0x80 up out of the control range where char is signed.
bool IsControlOrBlank(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

bool IsHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// front() needs a host that isn't empty; ReadGopherUrl refuses an empty one before it calls.
bool IsHostName(std::string_view host) {
    if (host.size() > kLongestHostName || host.front() == '-' || host.front() == '.')
        return false;
    for (char c : host) {
        if (!IsHostCharacter(c))
            return false;
    }
    return true;
}

// 1 to 65535; an empty port is the default one, as RFC 3986 allows.
std::optional<int> PortOf(std::string_view text) {
    if (text.empty())
        return kGopherPort;
    if (text.size() > kLongestPortText)
        return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > kHighestPort)
        return std::nullopt;
    return port;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "a%4" the '%' is at 1, 1 + 2 reaches the size
        // 3, and the text is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

// The path after "/T" is the selector, then up to two strings, each after an
// encoded TAB; a third %09 belongs to the Gopher+ string.
std::array<std::optional<std::string_view>, 3> SplitAtEncodedTabs(std::string_view path) {
    // "7/find%09cats%09+%09x" gives "7/find", "cats" and "+%09x". The first piece is always set,
    // even if empty; a later one stays unset when its TAB is absent.
    std::array<std::optional<std::string_view>, 3> pieces;
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const std::size_t tab = n + 1 < pieces.size() ? path.find(kEncodedTab) : path.npos;
        pieces[n] = path.substr(0, tab);
        if (tab == path.npos)
            break;
        path.remove_prefix(tab + kEncodedTab.size());
    }
    return pieces;
}

// The view points at one of the constants above, so it outlives the call.
GopherUrlReading Refused(std::string_view problem) {
    return {std::nullopt, problem};
}

// '%' and '#' are left out, since a bare one would be read back as an escape or the start of a
// fragment.
bool IsKeptInPath(unsigned char c) {
    return std::isalnum(c) || std::string_view("-._~/:@!$&'()*+,;=").find(static_cast<char>(c)) !=
                                  std::string_view::npos;
}

}  // namespace

bool IsGopherUrl(std::string_view text) {
    text = Trimmed(text);
    if (text.size() < kScheme.size())
        return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i])
            return false;
    }
    return true;
}

GopherUrlReading ReadGopherUrl(std::string_view text) {
    text = Trimmed(text);
    if (!IsGopherUrl(text))
        return Refused(kNotGopher);
    std::string_view rest = text.substr(kScheme.size());
    // Runs before the fragment is cut, so a blank behind the '#' refuses the URL too.
    for (char c : rest) {
        if (IsControlOrBlank(c))
            return Refused(kRawControl);
    }
    rest = rest.substr(0, rest.find('#'));

    const std::string_view authority = rest.substr(0, rest.find('/'));
    const std::string_view path = rest.substr(authority.size());
    if (authority.find('@') != authority.npos)
        return Refused(kUserInfo);
    if (authority.starts_with('['))
        return Refused(kIpv6);
    // The last colon sets off the port, so "a:b:70" leaves the host "a:b", which IsHostName
    // refuses for its colon.
    const std::size_t colon = authority.rfind(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty())
        return Refused(kNoHost);
    if (!IsHostName(host))
        return Refused(kBadHost);
    const std::optional<int> port =
        PortOf(colon == authority.npos ? std::string_view() : authority.substr(colon + 1));
    if (!port)
        return Refused(kBadPort);

    GopherUrl url;
    url.host = host;
    url.port = *port;
    // substr(1) drops the '/', and would throw on an empty path.
    const auto pieces = SplitAtEncodedTabs(path.empty() ? path : path.substr(1));
    // The type is decoded along with the selector, so "%31/docs" gives type '1' and "/docs". An
    // empty piece keeps the defaults, type '1' and an empty selector.
    const std::optional<std::string> item = PercentDecoded(*pieces[0]);
    if (!item)
        return Refused(kBadEscape);
    if (!item->empty()) {
        const auto type = static_cast<unsigned char>(item->front());
        if (type <= 0x20 || type >= 0x7F)
            return Refused(kBadType);
        url.type = item->front();
        url.selector = item->substr(1);
    }
    // Checked on the decoded bytes, as an encoded line break shows only there.
    if (url.selector.find_first_of("\r\n") != std::string::npos)
        return Refused(kLineBreak);
    if (pieces[1]) {
        // A URL that ends in its first %09 gives an empty search, which RequestOfUrl treats
        // differently from none.
        url.search = PercentDecoded(*pieces[1]);
        if (!url.search)
            return Refused(kBadEscape);
    }
    if (pieces[2]) {
        url.gopherPlus = PercentDecoded(*pieces[2]);
        if (!url.gopherPlus)
            return Refused(kBadEscape);
    }
    return {std::move(url), {}};
}

std::string PercentEncoded(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsKeptInPath(byte)) {
            text += c;
        } else {
            // A byte of 0xE9 becomes "%E9": the high four bits pick 'E', the low four '9'.
            text += '%';
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0F];
        }
    }
    return text;
}

std::string GopherUrlText(const GopherUrl& url) {
    std::string text(kScheme);
    text += url.host;
    if (url.port != kGopherPort)
        text += ':' + std::to_string(url.port);
    text += '/';
    text += PercentEncoded(std::string_view(&url.type, 1));
    text += PercentEncoded(url.selector);
    // A Gopher+ string without a search still writes both TABs, so that it stays the third piece.
    if (url.search || url.gopherPlus) {
        text += kEncodedTab;
        text += PercentEncoded(url.search.value_or(""));
    }
    if (url.gopherPlus) {
        text += kEncodedTab;
        text += PercentEncoded(*url.gopherPlus);
    }
    return text;
}

GopherUrlRequest RequestOfUrl(const GopherUrl& url) {
    // Type '7' without a search keeps its type and bare selector; a search on any other type is
    // dropped.
    if (url.type == '7' && url.search)
        return {'1', url.selector + '\t' + WithoutLineBreaks(*url.search)};
    return {url.type, url.selector};
}
