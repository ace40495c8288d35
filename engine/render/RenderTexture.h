#pragma once
// A texture that cameras draw into: a colour image and a depth buffer on the GPU, sampled like
// any texture and read back with RenderService::ReadPixels.
//
//   auto target = std::make_shared<engine::RenderTexture>(512, 512, "Preview");
//   camera->SetTargetTexture(target.get());
#include "engine/render/Texture.h"

#include <string>

namespace engine {

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, std::string name = {}); // see Texture for limits
    void SetSize(int width, int height);                         // the GPU copy is made anew, cleared
};

} // namespace engine
