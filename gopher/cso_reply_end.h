// Where a CSO reply ends. Every line but the last begins with '-' (or is an
// in-progress line whose code begins with '1', such as "102:There were 2
// matches"); the closing line begins with its final code's digit, "200:Ok."
// or "501:No matches to your query.". The reply is over at that line's LF,
// whatever the size of the block it came in, so a server that keeps the
// connection open for the next command is never waited on.
#pragma once

class CsoReplyEnd {
  public:
    // Takes the reply's next byte; true when it completed the reply.
    bool take(char c) {
        if (c == '\r')
            return false;
        if (c == '\n') {
            const bool closing = closingLine_;
            lineStart_ = true;
            closingLine_ = false;
            return closing;
        }
        if (lineStart_) {
            lineStart_ = false;
            closingLine_ = c != '-' && c != '1';
        }
        return false;
    }

  private:
    bool lineStart_ = true;
    bool closingLine_ = false;
};
