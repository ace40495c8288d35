#pragma once
// Reading a content file as a JSON document, with the errors naming the file.
#include "engine/assets/FileSystem.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// The document in `bytes`; throws FormatError "FILE: not valid JSON: WHERE AND WHAT" otherwise.
nlohmann::json ParseJsonFile(const Bytes& bytes, const std::string& file);

} // namespace engine
