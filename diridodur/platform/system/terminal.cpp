/*
 * Asks the installed system services to give up the terminal and returns their answer.
 */
#include "diridodur/platform/system/terminal.h"

#include "diridodur/platform/system/system_services.h"

namespace diridodur::platform {

bool free_console() { return system_services().free_console(); }

}  // namespace diridodur::platform
