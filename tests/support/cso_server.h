// A loopback CSO phone-book server: it answers "fields" with two lines per
// field and "query ... return ..." with the matching records, keeps the
// connection open for the next command as real servers do, can cut each
// reply at chosen bytes (so a test decides where the client's receive
// blocks end) and records what each client sent. Runs on its own thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/loopback_socket.h"
#include "tests/support/received_log.h"

namespace testsupport {

struct CsoServerField {
    int number;
    std::string name;
    // The attribute words, such as "max 64 Indexed Lookup Public Default".
    std::string attributes;
    std::string description;
};

// One directory entry: field name and value pairs.
using CsoRecord = std::vector<std::pair<std::string, std::string>>;

struct CsoDirectory {
    std::vector<CsoServerField> fields;
    std::vector<CsoRecord> records;
    // More matches than this are refused with 502.
    std::size_t maxMatches = 20;
    std::string lineEnd = "\n";
};

struct CsoServerOptions {
    // Each reply goes out in pieces ending after these byte offsets, with a
    // pause between pieces.
    std::vector<std::size_t> splitAfter;
    // Close the connection after the first reply instead of waiting for the
    // next command.
    bool closeAfterReply = false;
};

// What the server answers to one request line (without its line end):
//   fields        -200:N:name:attributes and -200:N:name:description per
//                 field, then 200:Ok.
//   query ...     field=value criteria ('*' matches any run, case is
//                 ignored; a bare value or "name =value" names the field
//                 name), then optionally "return" and field names; the
//                 records as -200:i:field: value lines, then 200:Ok.;
//                 501 no match, 502 too many, 507 no indexed field
//   quit          200:Bye!
//   anything else 598:command:Command unknown.
std::string CsoReply(const CsoDirectory& directory, std::string_view request);

class CsoServer {
  public:
    // Listens on 127.0.0.1 at a free port.
    explicit CsoServer(CsoDirectory directory, CsoServerOptions options = {});
    ~CsoServer();
    CsoServer(const CsoServer&) = delete;
    CsoServer& operator=(const CsoServer&) = delete;

    std::uint16_t port() const { return port_; }
    // Everything each client sent, one string per connection, in order.
    std::vector<std::string> received() const;

  private:
    void serve();
    void converse(int client, std::size_t connection);
    bool sendReply(int client, std::string_view reply);

    const CsoDirectory directory_;
    const CsoServerOptions options_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    StopPipe stop_;
    ReceivedLog log_;
    std::thread thread_;
};

}  // namespace testsupport
