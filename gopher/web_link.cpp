/*
 * Sorts the URL in an 'h' item's selector by who may open it, and points a menu item at a gopher
 * URL. WebLinkOf runs its tests from general to specific, and a URL that no test accepts ends as
 * Refused. The GopherUrl it returns is what PointItemAtUrl takes.
 */
#include "gopher/web_link.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::string_view kPrefix = "URL:";

// The schemes the desktop's opener is trusted with; "//" follows all but mailto.
struct Scheme {
    std::string_view name;
    bool hierarchical;
};
constexpr std::array<Scheme, 5> kExternalSchemes = {
    {{"http", true}, {"https", true}, {"ftp", true}, {"gemini", true}, {"mailto", false}}};

// The detour through unsigned char matters: tolower is undefined for negative values, which a
// plain char above 0x7F can have.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A blank or a control character is no part of a URL, and a URL that held
// one would not reach the opener as what the menu showed.
bool HasBlankOrControl(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool IsExternal(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string scheme = Lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    for (const Scheme& known : kExternalSchemes) {
        if (scheme == known.name)
            return known.hierarchical ? rest.starts_with("//") && rest.size() > 2 : !rest.empty();
    }
    return false;
}

WebLink Refused(std::string_view url) {
    return {WebLinkKind::Refused, std::string(url), std::nullopt};
}

}  // namespace

WebLink WebLinkOf(char type, std::string_view selector) {
    if (type != 'h' || !selector.starts_with(kPrefix))
        return {};
    const std::string_view url = selector.substr(kPrefix.size());
    // Tested before the scheme, so gopher URLs are held to the same rule.
    if (url.starts_with('-') || HasBlankOrControl(url))
        return Refused(url);
    if (IsGopherUrl(url)) {
        GopherUrlReading reading = ReadGopherUrl(url);
        if (!reading.url)
            return Refused(url);
        return {WebLinkKind::Gopher, std::string(url), std::move(reading.url)};
    }
    if (IsExternal(url))
        return {WebLinkKind::External, std::string(url), std::nullopt};
    return Refused(url);
}

bool PointItemAtUrl(GopherItem& item, const GopherUrl& url) {
    const GopherUrlRequest request = RequestOfUrl(url);
    if (url.host.size() >= GopherItem::kHostCapacity ||
        request.selector.size() >= GopherItem::kSelectorCapacity)
        return false;
    // Copied out first, so that setStrings does not read its argument from the item it is writing.
    const std::string display(item.display().view());
    if (!item.setStrings(display, request.selector, url.host))
        return false;
    item.type = request.type;
    // A port above 32767 turns negative in this cast, 65535 becoming -1; reading it as unsigned 16
    // bits restores it.
    item.port = static_cast<std::int16_t>(url.port);
    item.gopherPlus = 0;
    return true;
}
