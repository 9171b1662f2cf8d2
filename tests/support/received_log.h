// What each client of a loopback test server sent, one string per
// connection in the order they connected; safe to read from the test while
// the server's threads write.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class ReceivedLog {
  public:
    // A new connection's number, for record().
    std::size_t open();
    void record(std::size_t connection, std::string_view bytes);
    int connectionCount() const;
    std::vector<std::string> received() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> received_;
};

}  // namespace testsupport
