#pragma once
// The desktop's pictures: each saved as a file in one folder, made (with its parents) when it is
// missing, and written whole through a temporary file and a rename (a reader never sees half a
// picture). An empty folder (none could be found) refuses every save, saying why.
#include "engine/pictures/PictureSaver.h"

#include <filesystem>

namespace engine {

class FolderPictureSaver final : public PictureSaver {
public:
    explicit FolderPictureSaver(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& GetFolder() const { return folder_; }
    bool Save(std::string_view fileName, std::string_view bytes, std::string& where, std::string& error) override;

private:
    std::filesystem::path folder_;
};

} // namespace engine
