#include "engine/document_retrieval.h"

#include <string>
#include <string_view>

#include "engine/capture_file.h"
#include "engine/choose_local_file.h"
#include "engine/engine_state.h"
#include "engine/engine_ui.h"
#include "engine/item_request.h"
#include "engine/launch_application.h"
#include "engine/notifications.h"
#include "engine/save_prompt.h"
#include "engine/socket_reply_source.h"
#include "engine/temporary_files.h"
#include "engine/transaction.h"
#include "gopher/local_file_name.h"
#include "gopher/reply_reader.h"
#include "resources/resource_ids.h"

namespace {

// Beyond this many bytes a text being viewed is kept as a file of the user's.
constexpr win::DWORD kLongTextBytes = 30000;
constexpr char kAllFilesFilter[] = "All Files (*.*)\0*.*\0";

// A failed send is seen as an empty reply by the receive that follows.
void SendSelector(const GopherItem& item) {
    const std::string request = ItemRequestLine(item);
    SendRequest(Engine.Socket, request.data(), static_cast<int>(request.size()));
}

// Writes the reply into the file block by block until it ends, a write
// fails (the file then says so) or enough() holds after a block. True when
// it stopped for enough().
template <typename Enough>
bool ReceiveInto(ReplyReader& reader, CaptureFile& file, Enough enough) {
    for (std::string_view block = reader.available(); !block.empty(); block = reader.available()) {
        reader.consume(block.size());
        if (!file.write(block))
            return false;
        if (enough())
            return true;
    }
    return false;
}

void ReceiveInto(ReplyReader& reader, CaptureFile& file) {
    ReceiveInto(reader, file, [] { return false; });
}

void ReportCaptureFailure(const CaptureFile& file) {
    BusyCursor(kBusyCursorArrow);
    ShowStatus(CaptureFailureStatus(file));
}

// Closes the file and hands it on. A file that could not be written whole
// is reported instead, and so is a reply the connection broke off: that
// part stays in the file but is not shown as if it were the document.
void Finish(const GopherItem& item, CaptureFile& file, const std::string& path,
            const SocketReplySource& source, SaveMode save) {
    if (!file.close()) {
        ReportCaptureFailure(file);
        return;
    }
    BusyCursor(kBusyCursorArrow);
    if (source.failed()) {
        ShowStatus(kStatusDataIncomplete, source.received());
        return;
    }
    ShowStatus(kStatusReceiveComplete, source.received());
    LaunchApplication(item, path, save);
}

// Opens the file the rest of a long text goes to, holding what came so far.
// A name for the temporary file itself keeps that file, now the user's:
// creating it anew would empty the part to be copied.
bool OpenKeptFile(const std::string& temporary, const std::string& kept, CaptureFile& file) {
    // Confirmed in a Save dialog, the file is the user's, whichever it was.
    ForgetTemporaryFile(kept);
    if (SameFile(kept, temporary))
        return file.append(kept);
    if (!file.create(kept) || !CopyInto(temporary, file))
        return false;
    win::RemoveFile(temporary.c_str());
    return true;
}

std::string AskWhereToKeep(const std::string& temporary) {
    SavePrompt prompt;
    prompt.filters = std::string_view(kAllFilesFilter, sizeof kAllFilesFilter);
    const std::string suggested(FileNamePart(temporary));
    prompt.suggestedName = suggested;
    SaveAnswer answer = AskSaveFileName(prompt);
    return answer.confirmed ? answer.path : std::string();
}

// The viewer is shown the part received so far; the user then names the
// file that receives the whole text, with the running count from here on.
void KeepLongText(const GopherItem& item, CaptureFile& temporaryFile, const std::string& temporary,
                  SocketReply& reply) {
    if (!temporaryFile.close()) {
        ReportCaptureFailure(temporaryFile);
        return;
    }
    LaunchApplication(item, temporary, SaveMode::Keep);
    const std::string kept = AskWhereToKeep(temporary);
    if (kept.empty()) {
        CancelTransfer();
        BusyCursor(kBusyCursorArrow);
        return;
    }
    CaptureFile file;
    if (!OpenKeptFile(temporary, kept, file)) {
        file.close();
        ReportCaptureFailure(file);
        return;
    }
    reply.source.showCount();
    ReceiveInto(reply.reader, file);
    Finish(item, file, kept, reply.source, SaveMode::Keep);
}

// Creates the file and asks for the document; nothing is sent when the file
// cannot be made.
bool StartCapture(const GopherItem& item, const std::string& path, CaptureFile& file) {
    if (!file.create(path)) {
        ShowStatus(kStatusCaptureFileError);
        return false;
    }
    SendSelector(item);
    ShowStatus(kStatusReceiving);
    BusyCursor(kBusyCursorRestart);
    return true;
}

// A view's reply opens with a Gopher+ header, which is no part of the
// document; an error reply leaves no file behind.
bool ReachDocument(ReplyReader& reader, CaptureFile& file, const std::string& path) {
    if (SkipViewReplyHeader(reader))
        return true;
    file.close();
    win::RemoveFile(path.c_str());
    BusyCursor(kBusyCursorArrow);
    ShowStatus(kStatusItemNotAvailable);
    return false;
}

}  // namespace

void RetrieveText(GopherItem& item, SaveMode save) {
    const std::string path = ChooseLocalFile(item.type, item.display().view(), save);
    if (path.empty())
        return;
    CaptureFile file;
    if (!StartCapture(item, path, file))
        return;
    // A text being viewed shows no running count.
    SocketReply reply(Engine.Socket, save == SaveMode::Keep ? ByteCount::Shown : ByteCount::Hidden);
    if (!ReachDocument(reply.reader, file, path))
        return;
    const auto longText = [&] {
        return save == SaveMode::View && reply.source.received() > kLongTextBytes;
    };
    if (ReceiveInto(reply.reader, file, longText)) {
        KeepLongText(item, file, path, reply);
        return;
    }
    Finish(item, file, path, reply.source, save);
}

void RetrieveBinary(GopherItem& item, SaveMode save) {
    const std::string path = ChooseLocalFile(item.type, item.display().view(), save);
    if (path.empty()) {
        ShowStatus(kStatusCanceled);
        return;
    }
    CaptureFile file;
    if (!StartCapture(item, path, file))
        return;
    SocketReply reply(Engine.Socket);
    if (!ReachDocument(reply.reader, file, path))
        return;
    ReceiveInto(reply.reader, file);
    Finish(item, file, path, reply.source, save);
}

void HandOffToTerminal(const GopherItem& item) {
    // A host that reads as an option would change what the terminal does.
    if (item.host()[0] == '-') {
        ShowStatus(kStatusLaunchFailed);
        return;
    }
    if (!item.selector().empty()) {
        Engine.DialogText = item.selector().view();
        if (CurrentEngineUi().showTelnetNotice() != 1)
            return;
    }
    LaunchApplication(item, item.host().view(), SaveMode::View);
}
