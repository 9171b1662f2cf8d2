/*
 * Copies reply bytes, adding CR before a lone LF; afterCr_ persists between calls, so split pairs
 * stay intact.
 */
#include "gopher/cso_answer_writer.h"

bool CsoAnswerWriter::feed(std::string_view block, std::string& out) {
    for (const char c : block) {
        if (complete_)
            break;
        if (c == '\n' && !afterCr_)
            out.push_back('\r');
        out.push_back(c);
        afterCr_ = c == '\r';
        complete_ = end_.take(c);
    }
    return !complete_;
}
