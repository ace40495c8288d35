#pragma once
// The world's picture saver: the program sets it once (a FolderPictureSaver on the desktop, the
// browser's download in the page), and components reach it through their world. Until one is set,
// a MemoryPictureSaver serves.
//
//   engine::PictureService::Of(GetWorld()).Save("capture.png", png, where, error);
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/pictures/MemoryPictureSaver.h"
#include "engine/pictures/PictureSaver.h"

namespace engine {

class PictureService final : public WorldService {
public:
    explicit PictureService(World& world) : WorldService(world) {}

    void SetSaver(PictureSaver* saver) { saver_ = saver; } // not owned; nullptr: back to the default
    PictureSaver& Saver() { return saver_ ? *saver_ : fallback_; }
    static PictureSaver& Of(World& world) { return world.GetService<PictureService>().Saver(); }

private:
    PictureSaver* saver_ = nullptr;
    MemoryPictureSaver fallback_;
};

} // namespace engine
