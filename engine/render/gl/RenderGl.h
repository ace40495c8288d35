#pragma once
// clang-format off
// engine/render/gl: the OpenGL graphics device, GlGraphicsDevice, behind engine/render's
// GraphicsDevice interface: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2) in the
// browser, the same code and shaders on both. A library target of its own
// (melodex_engine_render_gl), built only where there is OpenGL to link (MELODEX_RENDER_GL says
// whether it was) and linked by front-ends and GL tests; everything else draws through the
// interface and runs headless.
//
//   glfwMakeContextCurrent(window);                            // the front-end's 3.3 core context
//   std::string error;
//   auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);  // nullptr: error says why
//   if (!device) engine::Log::Error(error);                    // and stay on the headless device
//   auto& render = world.GetService<engine::RenderService>();
//   render.SetDevice(std::move(device));
//   // each frame:
//   render.SetScreenSize({framebufferWidth, framebufferHeight});
//   world.RunFrame();
//   glfwSwapBuffers(window);
//
// The device draws with the context that was current when it was made; that context must stay
// current and alive until the device is destroyed. Meshes are lit (a key light, ambient, a soft
// rim) or unlit, sprites are texture times vertex colour (a distance-field batch takes its alpha
// from the field's 0.5 edge, smoothed over fwidth); textures are RGBA8, render targets carry
// a 24-bit depth buffer. GL errors are logged (the first 20), never thrown after creation.
// Without a window: EglOffscreenContext makes a 3.3 core context on Mesa's surfaceless EGL
// platform (no X server), drawing into a framebuffer object that the device stands in for the
// screen (SetScreenFramebuffer); built where EGL is found (MELODEX_RENDER_EGL). The content build's
// icon renderer and a program's headless pictures draw with it (its display stays initialised
// until the process ends):
//
//   auto context = engine::EglOffscreenContext::Open({540, 960}, error);    // current from here
//   auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);
//   device->SetScreenFramebuffer(context->GetFramebuffer());
//
// internal/GlApi.h (the platform's GL headers) and internal/GlProgram.h (shader building) belong
// to the device's own sources: nothing outside this folder (and its tests) includes them, which
// the test engine_main_headers_match_links checks.
//
// Depends on engine/render (GraphicsDevice, its descriptions and resource slots), engine/core,
// and the platform's GL: libGL's own 3.3 entry points on the desktop (no loader), WebGL 2 through
// emscripten; EGL (libEGL) for the offscreen context.
// Multisamples only the passes onto the screen that ask for it, into a multisampled copy of the
// screen resolved at the end of the pass (SetScreenMultisampling: 0, the default, for none).
// Does not: make windows, swap buffers, load extensions, multisample render targets, mipmap,
// shadow, draw sRGB-correct, or share a context between threads.
// clang-format on
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlGraphicsDevice.h"
