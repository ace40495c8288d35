/*
 * Turns a key press into a PNG file through a routine that waits for the end of the frame,
 * captures, encodes and saves, in that order. A failure at one step ends the routine, so the
 * notice and the printed line appear only after a successful save. The notice runs as a second
 * routine.
 */
#include "src/extras/TransparencyCaptureToFile.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/pictures/PictureService.h"
#include "src/extras/zzTransparencyCapture.h"

#include <cstdio>
#include <exception>
#include <string_view>

std::string TransparencyCaptureToFile::SavedText(const std::string& where) { return "Capture saved to " + where; }

void TransparencyCaptureToFile::OnUpdate() {
    if (GetWorld().GetService<engine::Keyboard>().GetKeyDown(engine::Key::C))
        engine::StartRoutine(*this, CaptureAtEndOfFrame());
}

engine::Routine TransparencyCaptureToFile::CaptureAtEndOfFrame() {
    co_await engine::EndOfFrame{}; // after the frame has been drawn
    // C is a letter too: where the screen took it (a letter typed into the answer, a tile's
    // shortcut), the press was the player's, not a request for a capture.
    if (GetWorld().GetService<engine::Keyboard>().WasUsed(engine::Key::C))
        co_return;
    std::shared_ptr<engine::Texture2D> texture = zzTransparencyCapture::captureScreenshot();
    if (!texture)
        co_return; // no camera: said by the capture
    std::vector<uint8_t> png;
    try {
        png = texture->EncodeToPng();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The capture could not be encoded for ") + kFileName + ": " + e.what(), this);
        co_return;
    }
    std::string where, error;
    // A view into png's bytes, not a copy: png has to stay alive and unchanged through the Save
    // call.
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!engine::PictureService::Of(GetWorld()).Save(kFileName, bytes, where, error)) {
        engine::Log::Error(std::string("The capture could not be saved: ") + error, this);
        co_return;
    }
    const std::string text = SavedText(where);
    std::printf("%s\n", text.c_str());
    // stdout may be buffered when it is not a terminal; flushing makes the line appear at once.
    std::fflush(stdout);
    // The flag is set before the routine starts, so later captures by this component print their
    // line without the notice.
    if (!noticeShown_ && notice) {
        noticeShown_ = true;
        engine::StartRoutine(*this, ShowNotice(text));
    }
}

// Takes the text by value because the routine outlives the caller's local string.
engine::Routine TransparencyCaptureToFile::ShowNotice(std::string text) {
    engine::Text* label = notice.Get();
    if (!label)
        co_return;
    label->SetText(text);
    // Without a panel of its own, the label's entity is what gets shown and hidden.
    engine::Handle<engine::Entity> panel = noticePanel ? noticePanel : engine::Handle<engine::Entity>(&label->GetEntity());
    if (engine::Entity* shown = panel.Get())
        shown->SetActive(true);
    co_await engine::WaitForSecondsRealtime{noticeSeconds};
    // Resolved again through the handle, since the entity may have gone during the wait.
    if (engine::Entity* shown = panel.Get())
        shown->SetActive(false);
}
