/*
 * Holds the one definition of the shared journal pointer, null until a test sets it.
 */
#include "ProbeTypes.h"

std::vector<std::string>* probe::Probe::s_journal = nullptr;
