#include "diridodur/graphics/message_pump.h"

#include "diridodur/graphics/message_pump_internal.h"
#include "diridodur/platform/window/messages.h"
#include "diridodur/platform/system/system.h"

namespace diridodur {

void message_pass() {
    platform::Msg msg;
    platform::get_message(msg);
    platform::translate_message(msg);
    platform::dispatch_message(msg);
}

void pump_messages(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) message_pass();
}

void sleep_ms(std::int32_t ms) {
    // A negative time would wrap to weeks of sleep; it means no sleep.
    platform::sleep_ms(ms < 0 ? 0 : static_cast<std::uint32_t>(ms));
}

}  // namespace diridodur
