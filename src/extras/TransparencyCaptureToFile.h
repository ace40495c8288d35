#pragma once
// A developer tool: the C key saves the main camera's view, with the background transparent, as
// "capture.png" (overwritten each time) through the world's picture saver (the player's pictures
// folder on the desktop, a download in the browser), at the end of the frame in which the key
// went down, unless something else answered that press (C is also a letter: typed into the
// answer, or a tile's shortcut, it captures nothing). Each save prints where it went on stdout ("Capture saved to <where>"); the first of
// the run also shows it for a few seconds in the notice label, if there is one. A save that
// fails is logged with the file's name and the reason.
//
// Stored fields (scene files): notice (a Text of the same scene), noticePanel (the entity shown
// with it, starting inactive; default: the text's own), noticeSeconds (how long it shows, 0.5 to
// 30 s of real time).
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

class TransparencyCaptureToFile : public engine::Component {
public:
    static constexpr const char* kFileName = "capture.png";

    engine::Handle<engine::Text> notice;
    engine::Handle<engine::Entity> noticePanel;
    float noticeSeconds = 4.0f;

    // The text of the notice and of the line on stdout for a picture saved to `where`.
    static std::string SavedText(const std::string& where);

    static void Reflect(engine::TypeBuilder<TransparencyCaptureToFile>& t) {
        t.Field("notice", &TransparencyCaptureToFile::notice);
        t.Field("noticePanel", &TransparencyCaptureToFile::noticePanel);
        t.Field("noticeSeconds", &TransparencyCaptureToFile::noticeSeconds, 0.5f, 30.0f);
    }

protected:
    void OnUpdate() override;

private:
    engine::Routine CaptureAtEndOfFrame();
    engine::Routine ShowNotice(std::string text);
    bool noticeShown_ = false;
};
