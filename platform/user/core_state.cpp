#include "platform/user/core_state.h"

namespace win::user {

CoreState& Core() {
    static CoreState state;
    return state;
}

}  // namespace win::user
