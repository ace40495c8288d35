#pragma once
// What the simulated device's camera sees: on creation, when the session's provider is the
// simulated one, a room is built below this object (a tiled floor at height 0, slightly below
// the detected plane, and three walls), so that the AR road can be played on a desktop. With
// any other provider it builds nothing: a real device shows its camera image behind the scene.
//
// In a scene file, at the session origin: {"type": "ArSimulatedRoom"}
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class DataAsset;

class ArSimulatedRoom final : public Component {
public:
    ArSimulatedRoom();
    ~ArSimulatedRoom() override;

    bool IsBuilt() const { return !assets_.empty(); }

protected:
    void OnCreate() override;

private:
    std::vector<std::shared_ptr<DataAsset>> assets_; // the room's meshes, materials and textures
};

} // namespace engine
