#pragma once
// Where an installed program finds its data files (skins, pointers, pictures):
// <prefix>/share/<name>, beside the <prefix>/bin the program was started from, so a
// program installed under any prefix finds them without a configuration step.

#include <string>

namespace diridodur {

// Makes the program's data folder the working directory, unless `marker` (a file or
// folder the program needs, relative to the working directory) is there already: a
// program started from its source tree or its data folder keeps that. True when
// `marker` can be reached from the working directory afterwards.
bool enter_data_folder(const std::string& name, const std::string& marker);

}  // namespace diridodur
