/*
 * Turns the draw items of each canvas into sprite batches. DrawCanvases sets the pixel transform
 * and the font texture id that the later steps read, then passes the canvases of one layer to
 * DrawCanvas. There Prepare settles the texture, uv, colour and bounds of each item, the batcher
 * orders them, Emit appends quads to the one shared batch, and Flush submits it when the texture
 * changes. The item lists, the batcher and the batch are members reused from canvas to canvas, so
 * one canvas has to be flushed before the next begins.
 */
#include "engine/uirender/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/uirender/TextLayout.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {
namespace {
Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromMinMax(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

// A texture scrolled across an image moves by whole pixels of the screen: a slow drift draws
// the same picture for several frames (which are then left out, see FrameRecorder) and stays
// sharp, rather than being resampled a tenth of a pixel further on every frame.
glm::vec2 WholePixelOffset(glm::vec2 offset, glm::vec2 scale, const Rect& onScreen) {
    // A whole uv unit spans the rect's size divided by the scale. With a width of 200 and a scale
    // of 4 that is 50 pixels, so an offset of 0.333 (16.65 pixels) becomes 17 pixels, or 0.34.
    for (int axis = 0; axis < 2; ++axis) {
        const float pixelsPerUnit = (axis == 0 ? onScreen.width : onScreen.height) / scale[axis];
        // A scale of zero gives infinity or NaN here, and an empty rect gives zero, which the
        // rounding would divide by. Such an axis, or one with a negative scale, keeps its offset
        // as given.
        if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f)
            offset[axis] = std::round(offset[axis] * pixelsPerUnit) / pixelsPerUnit;
    }
    return offset;
}
} // namespace

UiRenderer::UiRenderer(World& world)
    : WorldService(world), render_(&world.GetService<RenderService>()),
      canvases_(&world.GetService<CanvasSystem>()) {
    render_->AddOverlay(this);
    items_.reserve(128);
    prepared_.reserve(128);
    batch_.Reserve(1024);
}

// Both services are called here, so they must still be alive. The canvases hold a plain pointer to
// the measurer this object owns, so it is taken back before the members are destroyed.
UiRenderer::~UiRenderer() {
    render_->RemoveOverlay(this);
    if (measurer_)
        canvases_->SetTextMeasurer(nullptr);
}

bool UiRenderer::LoadFonts(const std::string& folder) {
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::string error;
    // The error goes to TakeFonts by reference and is read only inside it, after LoadFiles has
    // run, so the order in which the two arguments are evaluated does not matter.
    return TakeFonts(FontAtlas::LoadFiles(base + kFontMetricsFile, base + kFontImageFile, error), error);
}

bool UiRenderer::LoadFonts(FileSystem& files, const std::string& folder) {
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::string error;
    return TakeFonts(FontAtlas::LoadFiles(files, base + kFontMetricsFile, base + kFontImageFile, error), error);
}

bool UiRenderer::TakeFonts(std::unique_ptr<FontAtlas> fonts, const std::string& error) {
    if (!fonts) {
        Log::Error("UI fonts: " + error +
                   (fonts_ ? " (the fonts loaded before stay)" : " (labels are not drawn)"));
        return false;
    }
    SetFonts(std::move(fonts));
    return true;
}

void UiRenderer::SetFonts(std::unique_ptr<FontAtlas> fonts) {
    // The order matters: the canvases let go of the old measurer before it is destroyed, and the
    // measurer goes before the atlas it was built from. The font texture id belongs to the old
    // atlas, so it is emptied until DrawCanvases looks up the new one.
    canvases_->SetTextMeasurer(nullptr);
    measurer_.reset();
    fonts_ = std::move(fonts);
    fontTexture_ = {};
    if (fonts_) {
        measurer_ = std::make_unique<FontTextMeasurer>(*fonts_);
        canvases_->SetTextMeasurer(measurer_.get());
    }
}

void UiRenderer::SetScreenSize(glm::ivec2 pixels) {
    pixels = glm::max(pixels, glm::ivec2(0));
    render_->SetScreenSize(pixels);
    canvases_->SetScreenSize(glm::vec2(pixels));
}

void UiRenderer::DrawOverlay(RenderService& service, GraphicsDevice& device) {
    // When the underlay was drawn first, its counts are kept and these are added: 2 draw calls
    // behind the cameras and 3 over them are reported as 5. Otherwise the counts restart here. The
    // flag is lowered either way, ready for the next frame.
    if (!underlayDrawn_)
        stats_ = {};
    underlayDrawn_ = false;
    DrawCanvases(service, device, Layer::OverCameras);
}

bool UiRenderer::HasUnderlay() const {
    // The root canvas decides for its nested canvases, by the same test DrawCanvases uses, so the
    // answer agrees with what DrawUnderlay would draw.
    for (const Canvas* canvas : canvases_->GetCanvasesInDrawOrder())
        if (canvas->GetRootCanvas()->IsBehindCameras())
            return true;
    return false;
}

void UiRenderer::DrawUnderlay(RenderService& service, GraphicsDevice& device) {
    stats_ = {};
    underlayDrawn_ = true;
    DrawCanvases(service, device, Layer::BehindCameras);
}

void UiRenderer::DrawTo(RenderTexture& target, bool clear, glm::vec4 clearColor) {
    GraphicsDevice& device = render_->GetDevice();
    const RenderTargetId id = render_->GetRenderTargetId(&target);
    // Without a device target nothing is drawn, no pass is opened and the previous statistics
    // stay.
    if (id.IsEmpty())
        return;
    device.BeginPass({.target = id,
                      .viewport = {0, 0, target.GetWidth(), target.GetHeight()},
                      .clearColor = clear,
                      .color = clearColor,
                      .label = "ui"});
    stats_ = {};
    DrawCanvases(*render_, device, Layer::All);
    device.EndPass();
    render_->RequestRedraw(); // a frame may show the texture
}

void UiRenderer::DrawCanvases(RenderService& service, GraphicsDevice& device, Layer layer) {
    // Canvas pixels cover the whole target, whatever its size: the canvases were laid out for the
    // CanvasSystem's screen.
    const glm::vec2 screen = canvases_->GetScreenSize();
    transform_ = SpriteBatch::PixelTransform(
        {static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))});
    fontTexture_ = fonts_ ? service.GetTextureId(&fonts_->GetTexture()) : TextureId{};
    for (const Canvas* canvas : canvases_->GetCanvasesInDrawOrder()) {
        const bool behind = canvas->GetRootCanvas()->IsBehindCameras();
        // For OverCameras the comparison on the right is false, so canvases not behind the cameras
        // pass; for BehindCameras it is true and the others pass.
        if (layer == Layer::All || behind == (layer == Layer::BehindCameras))
            DrawCanvas(*canvas, service, device);
    }
}

// Fills `p` and `bounds` for one item, or returns false to leave it out. `p` keeps a pointer to
// the item, so the item list must not change until Emit has used it.
bool UiRenderer::Prepare(const UiDrawItem& item, RenderService& service, Prepared& p, Rect& bounds) const {
    if (item.color.a <= 0.0f)
        return false; // invisible: nothing to blend
    p.item = &item;
    p.color = item.color;
    p.sliced = false;
    bounds = item.screenRect;
    const Graphic& graphic = *item.graphic;
    // The exact type is compared, so a class derived from Text or Image is not drawn as its base.
    // The match is also what makes the static casts valid.
    if (typeid(graphic) == typeid(Text)) {
        const auto& text = static_cast<const Text&>(graphic);
        if (!fonts_ || text.GetText().empty())
            return false;
        p.text = true;
        p.texture = fontTexture_;
        // Labels are not clipped to their rect: overlaps are judged by where the glyphs go. The
        // extent is the label's own measure (with these fonts, kept until the label changes).
        const glm::vec2 extent = text.Measure() * glm::abs(item.scale);
        const Rect& box = item.screenRect;
        // The spare room is shared out by the alignment's fraction: a label 50 wide in a box of
        // 200 at 0.5 starts 75 in. One 300 wide starts 50 before the box and sticks out equally on
        // both sides, which the union below takes into account.
        const float x = box.x + (box.width - extent.x) * HorizontalFraction(text.GetAlignment());
        const float top =
            box.y + box.height - (box.height - extent.y) * VerticalFractionFromTop(text.GetAlignment());
        bounds = Union(box, {x, top - extent.y, extent.x, extent.y});
        return true;
    }
    if (typeid(graphic) != typeid(Image))
        return false; // a graphic this renderer does not know
    if (item.screenRect.width <= 0.0f || item.screenRect.height <= 0.0f)
        return false;
    const auto& image = static_cast<const Image&>(graphic);
    p.text = false;
    const Material* material = image.GetMaterial();
    if (material)
        p.color *= material->GetColor();
    const Sprite* sprite = image.GetSprite();
    const Texture* spriteTexture = sprite ? sprite->texture.Get() : nullptr;
    // A sprite's texture wins over the material's main texture, though the material's colour
    // applies in both cases. A sprite whose texture is absent falls through to the branches below.
    if (spriteTexture) {
        p.texture = service.GetTextureId(spriteTexture);
        p.uv = sprite->GetUvRect();
        if (image.GetType() == Image::Type::Sliced && sprite->IsSliced()) {
            p.sliced = true;
            // Border size on screen: at 200 pixels per unit and a multiplier of 1 the unit is 0.5,
            // so a border of 20 on an item scaled by 3 is drawn 30 pixels wide. The lower bound on
            // the multiplier limits how far a tiny value can enlarge it.
            const float unit = (sprite->pixelsPerUnit > 0.0f ? 100.0f / sprite->pixelsPerUnit : 1.0f) /
                               std::max(image.GetPixelsPerUnitMultiplier(), Image::kMinPixelsPerUnitMultiplier);
            const glm::vec2 s = glm::abs(item.scale) * unit;
            p.border = sprite->border * glm::vec4(s.x, s.y, s.x, s.y);
            // The uv borders leave out the item's scale, since they mark where the texture is cut:
            // 20 texels of a texture 200 wide are 0.1, however large the border is drawn.
            const glm::vec2 texel{1.0f / static_cast<float>(spriteTexture->GetWidth()),
                                  1.0f / static_cast<float>(spriteTexture->GetHeight())};
            p.uvBorder = sprite->border * glm::vec4(texel.x, texel.y, texel.x, texel.y);
        }
    } else if (const Texture* main = material ? material->GetMainTexture() : nullptr) {
        p.texture = service.GetTextureId(main);
        const glm::vec4 so = material->GetMainTextureScaleOffset(); // uv * scale + offset
        const glm::vec2 offset = WholePixelOffset({so.z, so.w}, {so.x, so.y}, item.screenRect);
        // The rect runs from the offset to offset plus scale: a scale of 4 and an offset of 0.34
        // cover 0.34 to 4.34, which is four repeats on a wrapping texture.
        p.uv = {offset.x, offset.y, so.x + offset.x, so.y + offset.y};
    } else if (fonts_) {
        p.texture = fontTexture_; // plain rectangles batch with the text
        p.uv = fonts_->GetWhiteUv();
    } else {
        p.texture = {};
        p.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    return true;
}

void UiRenderer::DrawCanvas(const Canvas& canvas, RenderService& service, GraphicsDevice& device) {
    items_.clear();
    canvas.CollectDrawItems(items_);
    prepared_.clear();
    batcher_.Clear();
    for (const UiDrawItem& item : items_) {
        Prepared p{};
        Rect bounds;
        if (!Prepare(item, service, p, bounds))
            continue;
        // These two calls stay paired: the batcher returns indices into its Add calls, and they
        // are used below as indices into the prepared list. A skipped item enters neither.
        prepared_.push_back(p);
        batcher_.Add(p.texture.value, bounds);
    }
    ++stats_.canvases;
    if (prepared_.empty())
        return;
    const int order = canvas.GetSortingOrder();
    batch_.Clear();
    for (int index : batcher_.Sort()) {
        const Prepared& p = prepared_[static_cast<std::size_t>(index)];
        // The batch still has to carry its old texture when it is flushed, so the new one is set
        // only afterwards. An empty batch has nothing to submit, whatever texture it last held.
        if (!batch_.IsEmpty() && p.texture != batch_.texture)
            Flush(device, order);
        batch_.texture = p.texture;
        Emit(p);
    }
    Flush(device, order);
}

// Takes only what Prepare accepted; a text item therefore implies that fonts are loaded.
void UiRenderer::Emit(const Prepared& p) {
    const UiDrawItem& item = *p.item;
    ++stats_.graphics;
    if (p.text) {
        const auto& text = static_cast<const Text&>(*item.graphic);
        TextLayout::Append(batch_, fonts_->GetFont(text.GetFontStyle()), text.GetText(), text.GetDrawnFontSize(),
                           item.scale, item.screenRect, text.GetAlignment(), p.color, text.GetWrap());
    } else if (p.sliced) {
        batch_.AddNineSlice(item.screenRect.Min(), item.screenRect.Max(), p.uv, p.border, p.uvBorder,
                            p.color);
    } else {
        batch_.AddRect(item.screenRect.Min(), item.screenRect.Max(), p.uv, p.color);
    }
}

void UiRenderer::Flush(GraphicsDevice& device, int sortingOrder) {
    if (batch_.IsEmpty())
        return;
    batch_.blend = BlendMode::Alpha;
    batch_.transform = transform_;
    batch_.depthTest = false;
    batch_.clip.reset();
    batch_.sortingOrder = sortingOrder;
    // Text and the plain rectangles that share its texture (full coverage in the field).
    batch_.distanceField = fonts_ && batch_.texture == fontTexture_ && !fontTexture_.IsEmpty();
    device.DrawSprites(batch_);
    ++stats_.drawCalls;
    // The quads are counted before the batch is cleared.
    stats_.quads += batch_.GetQuadCount();
    batch_.Clear();
}

} // namespace engine
