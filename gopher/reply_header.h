// The Gopher+ reply header that may open a reply: '+' and a length line
// before data, or '-' before an error block.
#pragma once

#include "gopher/reply_reader.h"

enum class ReplyHeaderKind { None, Data, Error };

// 1 when the reply begins with a Gopher+ header ('+' or '-'), then the
// reader stands on the first byte after the header line; 0 otherwise, and
// nothing is taken. kind, when given, tells which header it was.
int ReadReplyHeader(ReplyReader& reader, ReplyHeaderKind* kind = nullptr);
