#include "gopher/cso_fields_reader.h"

#include <charconv>
#include <new>

namespace {

// The leading decimal number of the text, as atoi reads it, cut to 16 bits.
std::int16_t FieldNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

bool CsoFieldsReader::feed(std::string_view block) {
    for (const char c : block) {
        if (over_)
            break;
        takeByte(c);
        if (end_.take(c)) {
            complete_ = true;
            over_ = true;
        }
    }
    return !over_;
}

void CsoFieldsReader::takeByte(char c) {
    if (c == '\r')
        return;
    if (c == '\n') {
        state_ = 0;
        lineStart_ = true;
        newFieldOnLine_ = false;
        secondField_.clear();
        return;
    }
    if (lineStart_) {
        lineStart_ = false;
        continuationLine_ = c == '-';
    }
    // Only continuation lines describe fields: the closing line or an
    // error line must not add one, however many ':' it holds.
    if (!continuationLine_)
        return;
    if (c == ':' || (state_ == 0 && c == '#')) {
        endColonField();
        ++state_;
        return;
    }
    switch (state_) {
        case 0:
            break;
        case 1:
            secondField_.push_back(c);
            break;
        case 2:
            // The second line of a field repeats the name of its first.
            if (newFieldOnLine_)
                current_->name.push_back(c);
            break;
        default:
            takeAttributeByte(c);
            break;
    }
}

// Leaving the number starts a new field when the number differs from the
// current field's (the head differs from every number).
void CsoFieldsReader::endColonField() {
    wordPosition_ = 0;
    if (state_ != 1)
        return;
    const std::int16_t number = FieldNumber(secondField_.view());
    if (current_ != head_ && current_->number == number)
        return;
    CsoField* field = new (std::nothrow) CsoField;
    if (!field) {
        over_ = true;
        return;
    }
    field->number = number;
    last_->next = field;
    last_ = current_ = field;
    newFieldOnLine_ = true;
}

// The first letter of each word sets a flag: Public, Default, Indexed, and
// Lookup or LocalPub told apart by their third letter.
void CsoFieldsReader::takeAttributeByte(char c) {
    if (c == ' ') {
        wordPosition_ = 0;
        return;
    }
    if (wordPosition_ == 0) {
        wordFirst_ = c;
        if (c == 'P')
            current_->isPublic = 1;
        if (c == 'D')
            current_->isDefault = 1;
        if (c == 'I')
            current_->indexed = 1;
    } else if (wordPosition_ == 2 && wordFirst_ == 'L') {
        if (c == 'o')
            current_->lookup = 1;
        if (c == 'c')
            current_->localPublic = 1;
    }
    if (wordPosition_ < 3)
        ++wordPosition_;
}
