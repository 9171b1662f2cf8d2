/*
 * Turns the current-server settings into an item for the engine, and fills those settings from a
 * gopher URL. Both work on the same Settings fields, so a URL accepted here is what the next
 * NewCurrentServerItem describes.
 */
#include "shell/current_server.h"

#include "gopher/gopher_url.h"
#include "shell/settings.h"

namespace {

constexpr std::string_view kHostTooLong =
    "The host name is longer than the 79 characters Tunnelix keeps for a server's address.";
constexpr std::string_view kSelectorTooLong =
    "The selector, with its search words, is longer than the 511 characters of a request.";

// The messages above spell out these lengths; a changed field width stops the build until they
// agree.
static_assert(decltype(AppSettings::CurrentAddress)::kMaxLength == 79);
static_assert(decltype(AppSettings::CurrentSelector)::kMaxLength == 511);

}  // namespace

GopherItem* NewCurrentServerItem() {
    GopherItem* item =
        NewGopherItem(0, Settings.CurrentDescription.view(), Settings.CurrentSelector.view(),
                      Settings.CurrentAddress.view());
    if (!item)
        return nullptr;
    item->type = Settings.CurrentType;
    // The item's port is set from 16 signed bits, so 40000 is handed over as -25536, the same bit
    // pattern.
    item->port = static_cast<std::int16_t>(Settings.CurrentPort);
    return item;
}

std::string_view UseUrlAsCurrentServer(std::string_view text) {
    const GopherUrlReading reading = ReadGopherUrl(text);
    if (!reading.url)
        return reading.problem;
    const GopherUrl& url = *reading.url;
    const GopherUrlRequest request = RequestOfUrl(url);
    if (url.host.size() > decltype(Settings.CurrentAddress)::kMaxLength)
        return kHostTooLong;
    if (request.selector.size() > decltype(Settings.CurrentSelector)::kMaxLength)
        return kSelectorTooLong;
    // Stored only after both length checks, so a refusal cannot leave a new host with an old
    // selector.
    Settings.CurrentAddress = url.host;
    Settings.CurrentPort = url.port;
    Settings.CurrentType = request.type;
    Settings.CurrentSelector = request.selector;
    return {};
}
