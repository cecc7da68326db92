// The live view of the process: started once, from ZELTO_SIM_VIEW, and
// stopped when the process ends.
#pragma once

#include "simulator/view/server.hpp"

namespace qelsim::view {

// Reads ZELTO_SIM_VIEW the first time it is called and, when it holds an
// address, serves the view there for as long as the process runs, saying so
// once on standard error; an address refused or a port in use is said there
// too, and nothing is started. Later calls do nothing.
void StartFromEnvironment(const Server::Snapshot& snapshot);

}  // namespace qelsim::view
