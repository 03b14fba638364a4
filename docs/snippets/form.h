#pragma once

namespace form {

// Opens the greeter's window and runs it until Exit; returns the exit code.
int run();

}  // namespace form
