#pragma once
// PictureSaver in the browser: the picture is offered to the player as a download under its name
// (the page's Module.melodexSavePicture, apps/web/shell). Where it says it went: "your downloads,
// as <name>". A page without the hook refuses, saying so.
#include "engine/pictures/PictureSaver.h"

namespace engine {

class BrowserPictureSaver final : public PictureSaver {
public:
    bool Save(std::string_view fileName, std::string_view bytes, std::string& where, std::string& error) override;
};

} // namespace engine
