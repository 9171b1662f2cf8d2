#include "engine/phone_book.h"

#include <optional>
#include <string>

#include "engine/capture_file.h"
#include "engine/choose_local_file.h"
#include "engine/engine_state.h"
#include "engine/engine_ui.h"
#include "engine/launch_application.h"
#include "engine/notifications.h"
#include "engine/socket_reply_source.h"
#include "gopher/cso_answer_writer.h"
#include "gopher/cso_fields_reader.h"
#include "gopher/cso_query.h"
#include "gopher/reply_reader.h"
#include "resources/resource_ids.h"

namespace {

bool Send(const std::string& line) {
    return SendRequest(Engine.Socket, line.data(), static_cast<int>(line.size()));
}

// The previous list goes whole; what the reply describes replaces it, as
// far as it came when the server closes early.
void ReadFieldList() {
    Engine.CsoFields.reset(NewCsoFieldList());
    if (!Engine.CsoFields)
        return;
    CsoFieldsReader reader(Engine.CsoFields.get());
    SocketReplySource source(Engine.Socket, ByteCount::Hidden);
    char block[kReceiveBlockBytes];
    for (int length; (length = source.receive(block, kReceiveBlockBytes)) > 0;) {
        if (!reader.feed(std::string_view(block, static_cast<std::size_t>(length))))
            return;
    }
}

// The query the lookup form builds over the fields the server lists.
std::optional<std::string> AskLookupForm() {
    if (!Send(CsoFieldsRequestLine()))
        return std::nullopt;
    ReadFieldList();
    if (!Engine.CsoFields)
        return std::nullopt;
    std::string query;
    if (CurrentEngineUi().askCsoLookup(Engine.CsoFields.get(), &query) != 1)
        return std::nullopt;
    return query;
}

enum class AnswerEnd { Complete, BrokenOff, FileFailed };

// Writes the answer into the file until the server's closing line. A
// connection that ends or fails before that line broke the answer off.
AnswerEnd ReceiveAnswer(CaptureFile& file, win::DWORD* received) {
    CsoAnswerWriter writer;
    SocketReplySource source(Engine.Socket, ByteCount::Hidden);
    char block[kReceiveBlockBytes];
    std::string text;
    for (int length; (length = source.receive(block, kReceiveBlockBytes)) > 0;) {
        text.clear();
        const bool more =
            writer.feed(std::string_view(block, static_cast<std::size_t>(length)), text);
        if (!file.write(text))
            return AnswerEnd::FileFailed;
        if (!more)
            break;
    }
    *received = source.received();
    return writer.complete() ? AnswerEnd::Complete : AnswerEnd::BrokenOff;
}

}  // namespace

void QueryPhoneBook(GopherItem& item, const UserRequest& request) {
    std::optional<std::string> query = request.text;
    if (request.kind == UserRequest::Kind::PhoneBookForm)
        query = AskLookupForm();
    if (!query) {
        ShowStatus(kStatusIdleBanner);
        return;
    }

    const std::string path = ChooseLocalFile('0', item.display().view(), SaveMode::View);
    if (path.empty())
        return;
    CaptureFile file;
    if (!file.create(path)) {
        ShowStatus(kStatusCaptureFileError);
        return;
    }
    BusyCursor(kBusyCursorRestart);
    Send(*query);
    ShowStatus(kStatusReceiving);
    win::DWORD received = 0;
    const AnswerEnd end = ReceiveAnswer(file, &received);
    const bool written = end != AnswerEnd::FileFailed && file.close();
    BusyCursor(kBusyCursorArrow);
    if (!written) {
        ShowStatus(kStatusCaptureFileError);
        return;
    }
    // Like a document the connection broke off: what came stays in the
    // file, but is not shown as if it were the whole answer.
    if (end == AnswerEnd::BrokenOff) {
        ShowStatus(kStatusDataIncomplete, received);
        return;
    }
    item.type = '0';
    LaunchApplication(item, path, SaveMode::View);
}
