/*
 * Stores a copy of each picture's bytes under its name, refusing the same names as the folder
 * saver.
 */
#include "engine/pictures/MemoryPictureSaver.h"

namespace engine {

bool MemoryPictureSaver::Save(std::string_view fileName, std::string_view bytes, std::string& where,
                              std::string& error) {
    if (!IsPlainFileName(fileName)) {
        error = "'" + std::string(fileName) + "' is not a plain file name";
        return false;
    }
    pictures_[std::string(fileName)] = std::string(bytes);
    // Counts successful saves, so replacing a picture counts again.
    ++saves_;
    where = "memory:" + std::string(fileName);
    return true;
}

const std::string* MemoryPictureSaver::Find(std::string_view fileName) const {
    const auto it = pictures_.find(fileName);
    // Points into the map: a later save of that name changes the string.
    return it == pictures_.end() ? nullptr : &it->second;
}

} // namespace engine
