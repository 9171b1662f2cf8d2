// Turns a CSO server's answer to a query into the text of the answer file,
// one receive block at a time: lines ended by LF alone are stored with
// CR LF, so the file opens as a text document; CR LF stays as it came.
#pragma once

#include <string>
#include <string_view>

#include "gopher/cso_reply_end.h"

class CsoAnswerWriter {
  public:
    // Appends the block's text to out, up to the end of the reply; false
    // once the reply is complete.
    bool feed(std::string_view block, std::string& out);

    bool complete() const { return complete_; }

  private:
    CsoReplyEnd end_;
    bool afterCr_ = false;
    bool complete_ = false;
};
