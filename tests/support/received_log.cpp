/*
 * Guards one vector of strings with a mutex. open adds an empty string and returns its index,
 * record appends there, and received returns a copy made under the lock.
 */
#include "tests/support/received_log.h"

namespace testsupport {

std::size_t ReceivedLog::open() {
    std::lock_guard lock(mutex_);
    received_.emplace_back();
    return received_.size() - 1;
}

void ReceivedLog::record(std::size_t connection, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    received_[connection].append(bytes);
}

int ReceivedLog::connectionCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(received_.size());
}

std::vector<std::string> ReceivedLog::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

}  // namespace testsupport
