/*
 * Plays a CSO phone-book server for tests, answering from a directory held in memory over a
 * loopback socket. One thread takes clients in turn: serve() accepts a connection, converse()
 * gathers a line, CsoReply() turns it into the reply text and sendReply() sends that, in pieces if
 * the options ask for it. CsoReply() needs no socket and can be used alone. The received bytes go
 * into a log that received() returns. The waits for a connection, for input and between pieces
 * also watch the stop signal, which lets the destructor end the thread.
 */
#include "tests/support/cso_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace testsupport {
namespace {

// The pause between two pieces of a reply, which gives the client time to read the first before
// the next arrives.
constexpr int kPieceGapMs = 50;

// Splits at blanks; runs of blanks give no empty words, so callers may look at a word's first and
// last character unchecked. The results are views into the given text, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

bool Lower(char a, char b) {
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // above 127 can be.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// '*' matches any run of characters; everything else matches itself.
bool MatchesText(std::string_view pattern, std::string_view value) {
    if (pattern.empty())
        return value.empty();
    if (pattern.front() == '*') {
        // Tries each length for the star, from nothing up to the whole rest, hence <=. For "s*h"
        // against "Smith" the S matches, then the star takes "mit" and the h matches the end.
        for (std::size_t skip = 0; skip <= value.size(); ++skip) {
            if (MatchesText(pattern.substr(1), value.substr(skip)))
                return true;
        }
        return false;
    }
    // The emptiness test must come first, since front() on an empty view is undefined.
    return !value.empty() && Lower(pattern.front(), value.front()) &&
           MatchesText(pattern.substr(1), value.substr(1));
}

// As a phone book looks names up: the whole value or any of its words.
bool Matches(std::string_view pattern, std::string_view value) {
    if (MatchesText(pattern, value))
        return true;
    std::string words(value);
    // Commas count as word breaks, so "Smith,John" is found by "john" as well as by "smith,john".
    // The copy is needed for the change and stays alive while the loop uses views into it.
    std::replace(words.begin(), words.end(), ',', ' ');
    for (const std::string_view word : Words(words)) {
        if (MatchesText(pattern, word))
            return true;
    }
    return false;
}

struct Criterion {
    std::string field;
    std::string pattern;
};

struct Query {
    std::vector<Criterion> criteria;
    // Empty when the query names no fields; QueryReply() then fills in the default ones.
    std::vector<std::string> returned;
};

// "name=smith", "name =smith", "name= smith" and a bare "smith" all look
// for smith in the name field.
Query ParseQuery(std::string_view rest) {
    Query query;
    const std::vector<std::string_view> words = Words(rest);
    bool returning = false;
    // The index also moves inside the loop when a word is joined with the next. For "name = smith"
    // the first join gives "name=", the second "name=smith", and the split at the first equals
    // sign then yields name and smith.
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string word(words[i]);
        // After "return" the remaining words are field names, taken as they are without joining or
        // splitting.
        if (returning) {
            query.returned.push_back(word);
            continue;
        }
        if (word == "return") {
            returning = true;
            continue;
        }
        if (i + 1 < words.size() && words[i + 1].front() == '=')
            word += words[++i];
        if (word.back() == '=' && i + 1 < words.size())
            word += words[++i];
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            query.criteria.push_back({"name", word});
        } else {
            query.criteria.push_back({word.substr(0, equals), word.substr(equals + 1)});
        }
    }
    return query;
}

const CsoServerField* FindField(const CsoDirectory& directory, std::string_view name) {
    for (const CsoServerField& field : directory.fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

// Accepts null, so a field the directory does not know counts as not indexed.
bool Indexed(const CsoServerField* field) {
    return field && field->attributes.find("Indexed") != std::string::npos;
}

// A field the record lacks reads as an empty value. It then matches only an empty pattern or one
// made of stars, and prints as an empty value in a reply.
std::string_view ValueOf(const CsoRecord& record, std::string_view field) {
    for (const auto& [name, value] : record) {
        if (name == field)
            return value;
    }
    return {};
}

std::string FieldsReply(const CsoDirectory& directory) {
    std::string reply;
    for (const CsoServerField& field : directory.fields) {
        // Both lines of a field share this start, the attributes first and the description second.
        // The minus marks a line that others follow; the closing 200 has none.
        const std::string start = "-200:" + std::to_string(field.number) + ":" + field.name + ":";
        reply += start + field.attributes + directory.lineEnd;
        reply += start + field.description + directory.lineEnd;
    }
    return reply + "200:Ok." + directory.lineEnd;
}

std::string QueryReply(const CsoDirectory& directory, std::string_view rest) {
    Query query = ParseQuery(rest);
    const bool anyIndexed =
        std::any_of(query.criteria.begin(), query.criteria.end(),
                    [&](const Criterion& c) { return Indexed(FindField(directory, c.field)); });
    // One indexed criterion is enough. A query without criteria ends here too; further on, all_of
    // over an empty list would be true and match the whole directory.
    if (!anyIndexed)
        return "507:No indexed field in query." + directory.lineEnd;
    std::vector<const CsoRecord*> matches;
    for (const CsoRecord& record : directory.records) {
        if (std::all_of(query.criteria.begin(), query.criteria.end(), [&](const Criterion& c) {
                return Matches(c.pattern, ValueOf(record, c.field));
            })) {
            matches.push_back(&record);
        }
    }
    if (matches.empty())
        return "501:No matches to your query." + directory.lineEnd;
    // Exactly maxMatches entries are still printed; only one more is refused.
    if (matches.size() > directory.maxMatches)
        return "502:Too many entries to print." + directory.lineEnd;
    if (query.returned.empty()) {
        for (const CsoServerField& field : directory.fields) {
            if (field.attributes.find("Default") != std::string::npos)
                query.returned.push_back(field.name);
        }
    }
    std::string reply;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        for (const std::string& field : query.returned) {
            // Entries are numbered from 1 in the order of the matches, and the lines of one entry
            // share its number so a client can group them.
            reply += "-200:" + std::to_string(i + 1) + ":" + field + ": " +
                     std::string(ValueOf(*matches[i], field)) + directory.lineEnd;
        }
    }
    return reply + "200:Ok." + directory.lineEnd;
}

}  // namespace

std::string CsoReply(const CsoDirectory& directory, std::string_view request) {
    const std::vector<std::string_view> words = Words(request);
    if (words.empty())
        return "598::Command unknown." + directory.lineEnd;
    if (words[0] == "fields")
        return FieldsReply(directory);
    // The first word is known to be the command, so the search finds that one and the rest starts
    // five characters on, even after leading blanks.
    if (words[0] == "query")
        return QueryReply(directory, request.substr(request.find("query") + 5));
    if (words[0] == "quit")
        return "200:Bye!" + directory.lineEnd;
    return "598:" + std::string(words[0]) + ":Command unknown." + directory.lineEnd;
}

CsoServer::CsoServer(CsoDirectory directory, CsoServerOptions options)
    : directory_(std::move(directory)), options_(std::move(options)) {
    // The socket listens before the thread starts, so serve() finds it ready and a client can
    // connect as soon as the constructor returns.
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { serve(); });
}

CsoServer::~CsoServer() {
    // Raise, join, close, in that order: the signal wakes the thread from its waits, and the
    // listener may be closed only when the thread no longer uses it.
    stop_.raise();
    thread_.join();
    ::close(listener_);
}

std::vector<std::string> CsoServer::received() const {
    return log_.received();
}

void CsoServer::serve() {
    while (WaitReadable(listener_, stop_.fd(), -1)) {
        const int client = AcceptClient(listener_);
        // A failed accept does not end the server; it goes back to waiting.
        if (client < 0)
            continue;
        converse(client, log_.open());
        ::close(client);
    }
}

// One command per line, answered in turn, until the client closes, says
// quit or the server is stopped.
void CsoServer::converse(int client, std::size_t connection) {
    std::string line;
    char c;
    // Reads one byte at a time, so nothing past the line end is taken from the socket early. Zero
    // bytes or an error ends the conversation.
    while (WaitReadable(client, stop_.fd(), -1) && ::recv(client, &c, 1, 0) == 1) {
        // Logged before any handling, so the log also holds the line ends and an unfinished last
        // line.
        log_.record(connection, std::string_view(&c, 1));
        if (c != '\n') {
            line.push_back(c);
            continue;
        }
        // Accepts CRLF as well as a bare LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The reply is sent before the other conditions are looked at, so a quit still gets its
        // answer.
        if (!sendReply(client, CsoReply(directory_, line)) || options_.closeAfterReply ||
            line == "quit") {
            return;
        }
        line.clear();
    }
}

bool CsoServer::sendReply(int client, std::string_view reply) {
    std::size_t sent = 0;
    for (const std::size_t split : options_.splitAfter) {
        // Split points count from the start of the reply. Those already passed or not inside it
        // are skipped: with 3, 3 and 10 and a reply of 8 bytes, 3 bytes go first and the other 5
        // after the pause.
        if (split <= sent || split >= reply.size())
            continue;
        // False means the send failed or the server is stopping; converse() then drops the client
        // without sending the rest.
        if (!SendAll(client, reply.substr(sent, split - sent)) ||
            !stop_.sleepUnlessRaised(kPieceGapMs)) {
            return false;
        }
        sent = split;
    }
    return SendAll(client, reply.substr(sent));
}

}  // namespace testsupport
