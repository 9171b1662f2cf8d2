/*
 * Gives access to the one CoreState held inside the subsystem state.
 */
#include "platform/user/core_state.h"

#include "platform/user/user_state.h"

namespace win::user {

CoreState& Core() {
    return UserSubsystem().core;
}

}  // namespace win::user
