/*
 * Defines the shared journal pointer, null until a fixture sets it.
 */
#include "LoaderFixture.h"

std::vector<std::string>* loadertest::Part::journal = nullptr;
