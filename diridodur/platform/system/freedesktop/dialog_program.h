#pragma once
// Dialogs that another program shows (zenity, yad) while the display keeps the
// program's own windows alive (Backend::wait_beside_dialog).

#include <string>
#include <vector>

namespace diridodur::platform::freedesktop {

// Runs a dialog program (argv) to its end, keeping our windows alive meanwhile;
// `output` gets what it writes on stdout, `exit_code` its exit status when `ended`.
enum class DialogRun { ended, not_started, failed, program_ending };
DialogRun run_dialog_program(const std::vector<std::string>& argv, std::string& output, int& exit_code);

// The dialog's process, taken down at once: the program ends without a chance to ask
// it (its display connection was killed), and none may outlive it.
void end_dialog_program_now();

}  // namespace diridodur::platform::freedesktop
