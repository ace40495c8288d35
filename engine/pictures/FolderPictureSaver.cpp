/*
 * Checks a picture's name and folder, then creates the folder and writes the file, stopping at the
 * first failure with the reason in `error`. `where` is set only once the picture is written.
 */
#include "engine/pictures/FolderPictureSaver.h"

#include "engine/prefs/DurableFile.h"

namespace engine {

bool PictureSaver::IsPlainFileName(std::string_view fileName) {
    if (fileName.empty() || fileName.size() > 255 || fileName == "." || fileName == "..")
        return false;
    // The explicit length 3 keeps the NUL in the searched set; without it the literal would end
    // after the backslash.
    return fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool FolderPictureSaver::Save(std::string_view fileName, std::string_view bytes, std::string& where,
                              std::string& error) {
    if (!IsPlainFileName(fileName)) {
        error = "'" + std::string(fileName) + "' is not a plain file name";
        return false;
    }
    if (folder_.empty()) {
        error = std::string(fileName) + " has no folder to go to: no pictures folder was found (neither "
                "XDG_PICTURES_DIR nor HOME is set)";
        return false;
    }
    const std::filesystem::path file = folder_ / std::string(fileName);
    // Must precede the write, which needs the folder to exist.
    if (!DurableFile::CreateDirectories(folder_.string(), error))
        return false;
    if (!DurableFile::ReplaceAtomically(file.string(), bytes, error))
        return false;
    where = file.string();
    return true;
}

} // namespace engine
