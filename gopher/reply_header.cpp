/*
 * Decides from one peeked byte whether to skip a header line, leaving a plain reply's bytes
 * unread.
 */
#include "gopher/reply_header.h"

int ReadReplyHeader(ReplyReader& reader, ReplyHeaderKind* kind) {
    if (kind)
        *kind = ReplyHeaderKind::None;
    char c;
    if (!reader.peek(c) || (c != '+' && c != '-'))
        return 0;
    if (kind)
        *kind = c == '+' ? ReplyHeaderKind::Data : ReplyHeaderKind::Error;
    // A reply that ends before the LF ends the loop too, and still returns 1.
    while (reader.next(c) && c != '\n') {
    }
    return 1;
}
