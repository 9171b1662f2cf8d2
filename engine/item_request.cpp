/*
 * Engine.RequestedView switches both halves of a fetch: while it is empty the request is the bare
 * selector and the reply is left untouched; otherwise the view is added and the reply's header
 * consumed first. It must therefore not change between sending and reading.
 */
#include "engine/item_request.h"

#include "engine/engine_state.h"
#include "gopher/reply_header.h"
#include "gopher/request_lines.h"

bool ViewRequested() {
    return !Engine.RequestedView.empty();
}

std::string ItemRequestLine(const GopherItem& item) {
    if (ViewRequested()) {
        // FetchView has checked the name, so a line is always made here.
        if (auto line = ViewRequestLine(item.selector().view(), Engine.RequestedView.view()))
            return *line;
    }
    std::string request(item.selector().view());
    request += "\r\n";
    return request;
}

bool SkipViewReplyHeader(ReplyReader& reader) {
    if (!ViewRequested())
        return true;
    ReplyHeaderKind kind = ReplyHeaderKind::None;
    ReadReplyHeader(reader, &kind);
    return kind != ReplyHeaderKind::Error;
}
