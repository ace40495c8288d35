/*
 * Holds two frames of commands and alternates between them, so that the one just recorded can be
 * compared with the one before. With skipping on, BeginFrame picks and clears a slot, the draw
 * calls append to it, and EndFrame either drops the result or hands it to Play, which repeats the
 * calls on the device in their order. The commands name resources by id only, so the calls that
 * change a resource set changed_ to force the next frame through. With skipping off, or outside a
 * frame, draws go directly to the device.
 */
#include "engine/render/FrameRecorder.h"

namespace engine {

void FrameRecorder::Frame::Clear() {
    commands.clear();
    passes.clear();
    meshes.clear();
    labelCount = 0;
    spriteCount = 0;
}

// Returns an index and not a view, because labels may move its strings when it grows later in the
// same frame.
uint32_t FrameRecorder::Frame::KeepLabel(std::string_view label) {
    if (labelCount == labels.size())
        labels.emplace_back();
    labels[labelCount].assign(label.data(), label.size()); // keeps its storage
    return static_cast<uint32_t>(labelCount++);
}

bool FrameRecorder::Frame::operator==(const Frame& other) const {
    if (commands != other.commands || passes != other.passes || meshes != other.meshes ||
        labelCount != other.labelCount || spriteCount != other.spriteCount)
        return false;
    // Only the first labelCount entries belong to this frame; those past it are leftovers and may
    // differ between equal frames.
    for (std::size_t i = 0; i < labelCount; ++i)
        if (labels[i] != other.labels[i])
            return false;
    for (std::size_t i = 0; i < spriteCount; ++i)
        if (!(sprites[i] == other.sprites[i]))
            return false;
    return true;
}

void FrameRecorder::SetSkipUnchanged(bool skip) {
    if (skip == skip_)
        return;
    skip_ = skip;
    changed_ = true; // nothing kept to compare with yet
}

TextureId FrameRecorder::CreateTexture(const TextureDesc& desc) {
    changed_ = true; // an id may come back with other pixels
    return device_->CreateTexture(desc);
}
void FrameRecorder::UpdateTexture(TextureId texture, const uint8_t* pixels) {
    // The id stays the same while its pixels change, so comparing the commands would not show it.
    changed_ = true;
    device_->UpdateTexture(texture, pixels);
}
void FrameRecorder::DestroyTexture(TextureId texture) {
    changed_ = true;
    device_->DestroyTexture(texture);
}
RenderTargetId FrameRecorder::CreateRenderTarget(int width, int height, std::string_view label) {
    changed_ = true;
    return device_->CreateRenderTarget(width, height, label);
}
void FrameRecorder::DestroyRenderTarget(RenderTargetId target) {
    changed_ = true;
    device_->DestroyRenderTarget(target);
}
MeshId FrameRecorder::CreateMesh(const MeshDesc& desc) {
    changed_ = true;
    return device_->CreateMesh(desc);
}
void FrameRecorder::DestroyMesh(MeshId mesh) {
    changed_ = true;
    device_->DestroyMesh(mesh);
}
void FrameRecorder::SetScreenSize(glm::ivec2 size) {
    // Asked before the device takes the new size; afterwards the two would always be equal.
    if (size != device_->GetScreenSize())
        changed_ = true;
    device_->SetScreenSize(size);
}

void FrameRecorder::LeaveOutFrame() {
    frameDrawn_ = false;
    changed_ = true; // what was shown is gone
    ++framesLeftOut_;
}

void FrameRecorder::BeginFrame() {
    if (!skip_) {
        device_->BeginFrame();
        return;
    }
    recording_ = true;
    current_ = 1 - current_; // the frame before stays in the other slot, to compare with
    frames_[current_].Clear();
}

void FrameRecorder::EndFrame() {
    if (!skip_) {
        device_->EndFrame();
        frameDrawn_ = true;
        return;
    }
    if (!recording_)
        return;
    recording_ = false;
    const Frame& frame = frames_[current_];
    // A set changed_ skips the comparison. A frame left out equals its predecessor, so the next
    // comparison is still with the picture last played: after A is drawn and a second A left out,
    // B is compared with A.
    frameDrawn_ = changed_ || !(frame == frames_[1 - current_]);
    if (!frameDrawn_) {
        ++framesLeftOut_;
        screenStale_ = true;
        return;
    }
    // The only place that clears the mark, so a change stays noted until a recorded frame is
    // played.
    changed_ = false;
    screenStale_ = false;
    Play(frame);
}

void FrameRecorder::Play(const Frame& frame) {
    device_->BeginFrame();
    for (const Command& c : frame.commands) {
        switch (c.kind) {
        case Kind::Pass: {
            // A copy, since the stored description has an empty label; the view set on it points
            // into the frame's own string, which outlives the call.
            PassDesc pass = frame.passes[c.index];
            pass.label = frame.labels[c.label];
            device_->BeginPass(pass);
            break;
        }
        case Kind::Mesh: {
            MeshDraw draw = frame.meshes[c.index];
            draw.label = frame.labels[c.label];
            device_->DrawMesh(draw);
            break;
        }
        case Kind::Sprites:
            device_->DrawSprites(frame.sprites[c.index]);
            break;
        case Kind::EndPass:
            device_->EndPass();
            break;
        }
    }
    device_->EndFrame();
}

void FrameRecorder::BeginPass(const PassDesc& pass) {
    if (!Recording()) {
        DrawnOutsideFrame(); // into a render target, most likely, that a frame shows
        // On the screen (a capture's own renders): what a read sees now is this pass, not the kept
        // frame, which must not be played over it first.
        if (pass.target.IsEmpty())
            screenStale_ = false;
        device_->BeginPass(pass);
        return;
    }
    Frame& f = frames_[current_];
    const uint32_t label = f.KeepLabel(pass.label);
    f.commands.push_back({Kind::Pass, static_cast<uint32_t>(f.passes.size()), label});
    f.passes.push_back(pass);
    // The caller's text may be gone by the time of comparing or playing. With the view emptied,
    // equality of labels rests on the kept strings.
    f.passes.back().label = {};
}

void FrameRecorder::DrawMesh(const MeshDraw& draw) {
    if (!Recording()) {
        DrawnOutsideFrame();
        device_->DrawMesh(draw);
        return;
    }
    Frame& f = frames_[current_];
    const uint32_t label = f.KeepLabel(draw.label);
    f.commands.push_back({Kind::Mesh, static_cast<uint32_t>(f.meshes.size()), label});
    f.meshes.push_back(draw);
    f.meshes.back().label = {};
}

void FrameRecorder::DrawSprites(const SpriteBatch& batch) {
    if (!Recording()) {
        DrawnOutsideFrame();
        device_->DrawSprites(batch);
        return;
    }
    Frame& f = frames_[current_];
    if (f.spriteCount == f.sprites.size())
        f.sprites.emplace_back();
    f.sprites[f.spriteCount] = batch; // a copy into the storage it had: no allocation once grown
    f.commands.push_back({Kind::Sprites, static_cast<uint32_t>(f.spriteCount), 0});
    ++f.spriteCount;
}

void FrameRecorder::EndPass() {
    // Sets no mark of its own: the BeginPass outside the frame has already set changed_.
    if (!Recording()) {
        device_->EndPass();
        return;
    }
    frames_[current_].commands.push_back({Kind::EndPass, 0, 0});
}

bool FrameRecorder::ReadPixels(RenderTargetId target, RectInt rect, std::vector<uint8_t>& out) {
    // Only a finished recording can be played, so a read in the middle of one goes straight to the
    // device.
    if (target.IsEmpty() && screenStale_ && !recording_) {
        // The frame left out was the same as the one drawn before it: draw that one again.
        Play(frames_[current_]);
        screenStale_ = false;
        frameDrawn_ = true;
    }
    return device_->ReadPixels(target, rect, out);
}

} // namespace engine
