#pragma once
// clang-format off
// engine/render: cameras, meshes, materials, billboards, textures and render textures,
// pixel reads and PNG encoding, behind one small device interface with two implementations:
//
//   GraphicsDevice          the interface (textures, render targets, meshes, passes, mesh draws,
//                           sprite batches, pixel reads)
//   GlGraphicsDevice        OpenGL 3.3 core on the desktop, WebGL 2 in the browser (same shaders)
//   HeadlessGraphicsDevice  records the last frame's passes and draws; rasterises only clears
//
// The world's RenderService draws every enabled Camera in the frame's render phase (lower depth
// first): opaque MeshRenderers, then transparent ones and BillboardSets (engine/particles'
// effects) back to front, then the overlays (the UI) over the screen. An overlay's backdrop part
// (RenderOverlay::DrawUnderlay: the canvases behind the cameras) is drawn before the cameras, into
// a screen cleared for it. Front-ends turn on SetSkipUnchangedFrames: a frame that would draw the
// picture already on the screen does not reach the device (FrameRecorder).
//
//   auto& render = world.GetService<engine::RenderService>();    // headless until SetDevice
//   engine::Entity* eye = scene->CreateEntity("Camera");
//   eye->GetTransform().localPosition = {0.0f, 1.0f, 5.0f};      // cameras look down local -Z
//   auto* camera = eye->AddComponent<engine::Camera>();
//   camera->SetTargetTexture(preview.get());                      // or nullptr: the screen
//
//   auto model = engine::GltfLoader::Load(bytes, "models/horn.gltf");
//   model->Instantiate(*scene, anchor);                           // entities with MeshRenderers
//   // or in a scene or template file, after RegisterRenderAssetKinds (".glb", ".gltf"):
//   //   {"type": "ModelInstance", "fields": {"model": "models/instruments/Violin.glb"}}
//
//   auto capture = std::make_shared<engine::Texture2D>(w, h);
//   camera->Render();                                             // now, outside the frame's pass
//   render.ReadPixels(camera->GetTargetTexture(), {0, 0, w, h}, *capture, 0, 0);
//   capture->SetPixel(0, 0, {1, 1, 1, 0.5f});
//   capture->Apply();
//   std::vector<uint8_t> png = capture->EncodeToPng();
//   auto icon = engine::TransparentCapture::Capture(world, {0, 0, w, h});   // the main camera's view,
//                                                 // rendered over black and white: with its alpha
//
// Scene files name Camera, MeshRenderer, ModelInstance and Material once RegisterRenderTypes ran.
//
// Conventions: right-handed world, y up; screen and texture pixels from the lower-left corner
// (texture rows bottom row first); colours are RGBA floats 0 ... 1, stored as 8 bits a channel.
//
// Depends on engine/core, engine/reflection (the cameras' and materials' stored fields),
// engine/assets (textures, models and materials as content), glm, stb_image and stb_image_write
// (private), tinygltf; the GPU back-end (render/gl: libGL on the desktop, WebGL 2 in the browser)
// is a target of its own, linked by the front-ends.
// Does not: shadows, skinning, animation, mipmaps, post-processing, layers or culling masks,
// frustum culling, text rendering (the UI brings its glyphs as sprite batches of a distance-field
// atlas); a pass onto the screen may ask to be multisampled (PassDesc::multisample), render
// targets never are.
// clang-format on
#include "engine/render/BillboardSet.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/HeadlessGraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderAssetKinds.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TransparentCapture.h"
