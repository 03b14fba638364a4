#pragma once
// Inside the library, beside by_name.h: forgetting what a scenario checked and
// captured. Not installed: programs see only the public header.

#include "diridodur/testing/by_name.h"

namespace diridodur::testing {

// Forgets the message boxes checked and the captures scripted; start_scenario calls it.
void reset_by_name_state();

}  // namespace diridodur::testing
