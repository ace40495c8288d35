#include "tools/sound_render/ScratchFolder.h"

#include "engine/core/Errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tools {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        throw engine::IoError("no temporary folder: " + error.message());
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp picks a name nobody else has and makes the folder readable by its owner only.
    if (!::mkdtemp(name.data()))
        throw engine::IoError("cannot make a folder like " + pattern + ": " + std::strerror(errno));
    path_ = name.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace tools
