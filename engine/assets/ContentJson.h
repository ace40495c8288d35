#pragma once
// Reading a content file as a JSON document, with the errors naming the file. Every JSON content
// file goes through here (data assets, scenes, object templates, atlases, the manifest), so that
// each says what is wrong the same way, with the place it went wrong:
//
//   scenes/quiz.scene.json: not valid JSON: parse error at line 3, column 9: syntax error while
//       parsing object - unexpected '}'; expected ':'
//   settings/a.asset.json: not valid JSON: number overflow parsing '1e400' at line 1, column 42
#include "engine/assets/FileSystem.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// The document in `bytes`; throws FormatError "FILE: not valid JSON: REASON, with line and column"
// otherwise.
nlohmann::json ParseJsonFile(const Bytes& bytes, const std::string& file);

} // namespace engine
