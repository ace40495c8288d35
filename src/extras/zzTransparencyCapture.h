#pragma once
// The game's captures of the main camera's view with an alpha channel, in the current world:
// engine::TransparentCapture (engine/render) does the two renders, over black and over white,
// and rebuilds each pixel's alpha; this adds the whole screen, a rectangle in UI units (each side
// truncated to whole pixels) and the PNG file. Call them after the frame has been drawn (at the
// end of the frame): they render the camera into its target again.
#include "engine/render/Texture2D.h"
#include "engine/ui/Rect.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

class zzTransparencyCapture {
public:
    zzTransparencyCapture() = delete;

    // The whole screen as PNG in pFileName (created or overwritten). Without a main camera
    // nothing is written; a write that fails is logged with the file's name.
    static void captureScreenshot(const std::string& pFileName);
    // The whole screen: capture of (0, 0, screen width, screen height). nullptr without a main camera.
    static std::shared_ptr<engine::Texture2D> captureScreenshot();
    // The two-render capture of a rectangle of the main camera's target, in pixels from the
    // lower-left corner; the camera's clear mode and background are restored after. nullptr
    // without a main camera.
    static std::shared_ptr<engine::Texture2D> capture(engine::Rect pRect);
    // A texture of the rectangle's size (each side truncated) holding that rectangle of the
    // screen as drawn so far, at (0, 0). nullptr for a rectangle without pixels.
    static std::shared_ptr<engine::Texture2D> captureView(engine::Rect pRect);

    // The pixel seen as pColorWhenBlack over black and pColorWhenWhite over white, with its alpha.
    static glm::vec4 getColor(glm::vec4 pColorWhenBlack, glm::vec4 pColorWhenWhite);
    // The same alpha rule on one channel: pColorWhenZero + 1 - pColorWhenOne.
    static float getAlpha(float pColorWhenZero, float pColorWhenOne);
};
