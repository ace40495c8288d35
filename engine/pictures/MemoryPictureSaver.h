#pragma once
// The pictures of tests and of machines without a folder for them: kept in memory by name (a new
// save of a name replaces the old one), with a count of saves. Where it says they went is
// "memory:<name>".
#include "engine/pictures/PictureSaver.h"

#include <map>
#include <string>

namespace engine {

class MemoryPictureSaver final : public PictureSaver {
public:
    bool Save(std::string_view fileName, std::string_view bytes, std::string& where, std::string& error) override;

    const std::string* Find(std::string_view fileName) const; // nullptr when never saved
    int SaveCount() const { return saves_; }

private:
    std::map<std::string, std::string, std::less<>> pictures_;
    int saves_ = 0;
};

} // namespace engine
