// Reads a CSO server's "fields" reply into a field list, one receive block
// at a time. Each field comes as lines such as
//   -200:1:name:max 64 Indexed Lookup Public Default
//   -200:1:name:The person's full name
// (code, field number, name, then attribute words or a description), and
// the reply closes with "200:Ok.".
#pragma once

#include <string_view>

#include "gopher/cso_field.h"
#include "gopher/cso_reply_end.h"

class CsoFieldsReader {
  public:
    // Fields are appended after head, which the caller owns.
    explicit CsoFieldsReader(CsoField* head) : head_(head), current_(head), last_(head) {}

    // Takes one received block; false once the reply is complete or memory
    // ran out (the fields read so far stay in the list).
    bool feed(std::string_view block);

    bool complete() const { return complete_; }

  private:
    void takeByte(char c);
    void endColonField();
    void takeAttributeByte(char c);

    CsoField* const head_;
    CsoField* current_;
    CsoField* last_;
    CsoReplyEnd end_;
    bool complete_ = false;
    bool over_ = false;
    // Colon-separated fields of the line seen so far.
    int state_ = 0;
    bool continuationLine_ = false;
    bool lineStart_ = true;
    bool newFieldOnLine_ = false;
    FixedString<8> secondField_;
    int wordPosition_ = 0;
    char wordFirst_ = '\0';
};
