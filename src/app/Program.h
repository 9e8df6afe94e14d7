#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace app {

/// The whole program behind `main`: reads the command line, boots, runs, reports. Returns the exit
/// code. Output and errors go to the given streams; the engine log goes to `err`.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
