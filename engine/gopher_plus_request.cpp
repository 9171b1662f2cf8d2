#include "engine/gopher_plus_request.h"

#include <string>

#include "engine/engine_state.h"
#include "engine/notifications.h"
#include "engine/socket_reply_source.h"
#include "gopher/attribute_reply_parser.h"
#include "gopher/request_lines.h"
#include "resources/resource_ids.h"

namespace {

// Feeds the reply to the parser until it ends or the parser wants no more:
// a plain server answers TAB '!' with the whole document, which is not read.
// A close ends the reply; a failed receive while the parser still read
// broke it off, which is returned with the bytes that came.
bool ReadAttributeReply(AttributeReplyParser& parser, win::DWORD* received) {
    SocketReply reply(Engine.Socket, ByteCount::Hidden);
    for (std::string_view block = reply.reader.available(); !block.empty();
         block = reply.reader.available()) {
        reply.reader.consume(block.size());
        if (!parser.feed(block))
            break;
    }
    *received = reply.source.received();
    return reply.source.failed() && parser.status() == AttributeReplyStatus::Reading;
}

win::WORD StatusAfter(AttributeReplyStatus status) {
    switch (status) {
        case AttributeReplyStatus::NotGopherPlus:
            return kStatusNotGopherPlus;
        case AttributeReplyStatus::ErrorReply:
            return kStatusItemNotAvailable;
        case AttributeReplyStatus::Reading:
        case AttributeReplyStatus::Complete:
        case AttributeReplyStatus::LimitReached:
            break;
    }
    return kStatusIdleBanner;
}

}  // namespace

void RequestAttributes(const GopherItem& item) {
    Engine.DialogText = item.display().view();
    ShowStatus(kStatusReceiving);
    ReleaseAttributeLists(Engine.Attributes);
    const std::string request = AttributeRequestLine(item.selector().view());
    if (!SendRequest(Engine.Socket, request.data(), static_cast<int>(request.size())))
        return;
    AttributeReplyParser parser;
    win::DWORD received = 0;
    const bool brokenOff = ReadAttributeReply(parser, &received);
    Engine.Attributes = parser.take();
    BusyCursor(kBusyCursorArrow);
    // What came is listed, said to be partial. "Request Canceled." stays up.
    if (brokenOff)
        ShowStatus(kStatusDataIncomplete, received);
    else if (!Engine.TransferCancelled)
        ShowStatus(StatusAfter(parser.status()));
}

DirectoryPage* FetchView(DirectoryPage* page, GopherItem* item, std::string_view viewName,
                         SaveMode save) {
    if (!ViewRequestLine(item->selector().view(), viewName)) {
        ShowStatus(kStatusIdleBanner);
        return page;
    }
    Engine.RequestedView = viewName;
    DirectoryPage* result =
        GopherTransaction(page, item, TransactionMode::Open, save, ReuseMode::NewPage);
    Engine.RequestedView.clear();
    return result;
}
