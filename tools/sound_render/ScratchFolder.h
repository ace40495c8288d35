#pragma once
// A fresh, private folder under the system's temporary folder, removed with everything in it when
// the object goes away.
#include <filesystem>
#include <string>

namespace tools {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix); // throws IoError when it cannot be made
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace tools
