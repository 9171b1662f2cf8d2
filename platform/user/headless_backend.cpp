/*
 * Sleeps in poll until the timeout ends or the signal descriptor becomes readable; zero returns at
 * once.
 */
#include "platform/user/headless_backend.h"

#include <poll.h>

#include "platform/user/signals.h"

namespace win::user {

void HeadlessBackend::waitForEvents(int timeoutMs) {
    if (timeoutMs == 0)
        return;
    pollfd wake{SignalWakeDescriptor(), POLLIN, 0};
    // Without a descriptor, poll watches nothing and only waits out the time.
    poll(&wake, wake.fd >= 0 ? 1 : 0, timeoutMs);
}

}  // namespace win::user
