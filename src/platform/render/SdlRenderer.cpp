#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/core/Gamepads.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace bw {

namespace {

constexpr int kTextureStep = 16;  // rasterise sizes in steps so small size changes reuse one
constexpr int kMinTexture = 4;
constexpr int kMaxTexture = 2048;
constexpr SDL_Color kPlaceholder{255, 0, 255, 255};

// The renderer whose window receives touch: finger events carry normalised coordinates and
// need its logical size to become pixels.
SdlRenderer* g_active = nullptr;
int g_imageUsers = 0;  // IMG_Init/IMG_Quit are not reference counted
bool g_fingerDown = false;
SDL_FingerID g_finger = 0;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The same picture with every pixel's colour replaced by its brightness (Rec. 601 weights);
// alpha stays. Done once per cached texture, never per frame.
SurfacePtr Desaturated(SurfacePtr surface) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return surface;
    if (SDL_LockSurface(rgba.get()) != 0) return surface;
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            uint8_t* p = row + x * 4;
            const int luma = (p[0] * 299 + p[1] * 587 + p[2] * 114 + 500) / 1000;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(luma);
        }
    }
    SDL_UnlockSurface(rgba.get());
    return rgba;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

int QuantiseTextureSize(float pixels) {
    const float steps = std::ceil(std::max(pixels, 0.0f) / kTextureStep);
    const float size = std::min(steps * kTextureStep, static_cast<float>(kMaxTexture));
    return std::max(static_cast<int>(size), kMinTexture);
}

// The OpenGL implementation behind the current context, as glGetString(GL_RENDERER) names it.
std::string GlRendererString() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Mesa's CPU rasterisers: an OpenGL there costs more than SDL's own software renderer.
bool IsSoftwareRasteriser(const std::string& glRenderer) {
    return glRenderer.find("llvmpipe") != std::string::npos ||
           glRenderer.find("softpipe") != std::string::npos;
}

// Video drivers that run without showing anything on a screen.
bool ShowsNothing(const char* videoDriver) {
    return videoDriver &&
           (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
}

int FindRenderDriver(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

std::optional<Key> MapKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // Android back button
            return Key::Escape;
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            return Key::Right;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            return Key::Down;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

// SDL's renderer has already re-normalised the touch to the letterboxed logical viewport
// (0..1 across it, clamped at the bars), so only the logical size is left to apply.
Vec2 FingerToLogical(const SDL_TouchFingerEvent& f) {
    const SdlRenderer* r = g_active;
    if (!r) return {f.x, f.y};
    return {f.x * static_cast<float>(r->Width()), f.y * static_cast<float>(r->Height())};
}

// Emits the triangles of a rows x cols grid of vertices (row-major) as quads.
template <int Cols, int Rows>
constexpr std::array<int, (Cols - 1) * (Rows - 1) * 6> GridIndices() {
    std::array<int, (Cols - 1) * (Rows - 1) * 6> out{};
    int n = 0;
    for (int r = 0; r + 1 < Rows; ++r) {
        for (int c = 0; c + 1 < Cols; ++c) {
            const int tl = r * Cols + c, tr = tl + 1, bl = tl + Cols, br = bl + 1;
            out[n++] = tl;
            out[n++] = tr;
            out[n++] = br;
            out[n++] = tl;
            out[n++] = br;
            out[n++] = bl;
        }
    }
    return out;
}
constexpr auto kQuadIndices = GridIndices<2, 2>();
constexpr auto kSlicedIndices = GridIndices<4, 4>();

// True when sprite-local axes stay screen axes (any flip or quarter turn): then every screen
// coordinate of a vertex depends on one local coordinate, and rounding keeps edges straight.
bool AxisAligned(const Affine2& xf) {
    constexpr float kEps = 1e-4f;
    const float big = std::max({std::abs(xf.a), std::abs(xf.b), std::abs(xf.c), std::abs(xf.d)});
    return (std::abs(xf.b) <= kEps * big && std::abs(xf.c) <= kEps * big) ||
           (std::abs(xf.a) <= kEps * big && std::abs(xf.d) <= kEps * big);
}

// Fills a Cols x Rows vertex grid. xs run left to right, ys top to bottom, both sprite-local
// (y up); us/vs are the matching normalised texture coordinates. `snap` rounds positions to
// whole pixels.
template <int Cols, int Rows>
void BuildGrid(const Affine2& xf, const float* xs, const float* ys, const float* us,
               const float* vs, SDL_Color color, bool snap, SDL_Vertex* out) {
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            Vec2 p = xf.Apply({xs[c], ys[r]});
            if (snap) p = {std::round(p.x), std::round(p.y)};
            out[r * Cols + c] = SDL_Vertex{{p.x, p.y}, color, {us[c], vs[r]}};
        }
    }
}

}  // namespace

size_t SdlRenderer::TexKeyHash::operator()(const TexKey& k) const noexcept {
    uint64_t h = static_cast<uint32_t>(k.sprite);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.w);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.h);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.gray);
    return static_cast<size_t>(h ^ (h >> 31));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlRendererOptions& opts,
                                                 std::string* error) {
    auto fail = [error](std::string message) {
        Log::Error("SdlRenderer: " + message);
        if (error) *error = std::move(message);
        return std::unique_ptr<SdlRenderer>();
    };
    if (opts.width <= 0 || opts.height <= 0) return fail("viewport size must be positive");

    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    self->width_ = opts.width;
    self->height_ = opts.height;
    if (!opts.spriteCatalog.empty()) {
        std::string why;
        if (!self->catalog_.Load(opts.spriteCatalog, &why)) return fail(why);
    }

    if (opts.headless) {
        // Override beats an SDL_VIDEODRIVER in the environment; reset right after so a later
        // windowed renderer in the same process is not forced offscreen too.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    const bool videoOk = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (opts.headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoOk) return fail(std::string("SDL video init failed: ") + SDL_GetError());
    self->videoStarted_ = true;
    Gamepads::Start();  // controllers plugged in now or later arrive through the event pump
    // Where SDL found no display it falls back to a window nobody sees, and the game would run
    // on unseen until killed.
    if (const char* driver = SDL_GetCurrentVideoDriver(); !opts.headless && ShowsNothing(driver))
        return fail(std::string("no display to show a window on (SDL's \"") + driver +
                    "\" video driver); start the game in a desktop session, or pass --headless "
                    "to run without a window");

    const int imgFlags = IMG_INIT_PNG;
    if ((IMG_Init(imgFlags) & imgFlags) != imgFlags)
        Log::Warning(std::string("SdlRenderer: IMG_Init(PNG): ") + IMG_GetError());
    self->imageStarted_ = true;
    ++g_imageUsers;

    WindowSize windowSize{opts.width, opts.height};
    if (!opts.headless) {
        SDL_Rect usable{};
        const WindowSize area = SDL_GetDisplayUsableBounds(0, &usable) == 0
                                    ? WindowSize{usable.w, usable.h}
                                    : WindowSize{};
        windowSize =
            FitWindow(area, {opts.windowWidth, opts.windowHeight}, {opts.width, opts.height});
    }
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
    if (!opts.headless) windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
    self->window_ =
        SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         windowSize.w, windowSize.h, windowFlags);
    if (!self->window_) return fail(std::string("cannot create window: ") + SDL_GetError());
    if (!opts.icon.empty()) {
        SurfacePtr icon;
        if (SDL_RWops* rw = SDL_RWFromFile(opts.icon.string().c_str(), "rb")) {
            icon.reset(IMG_LoadSizedSVG_RW(rw, 128, 128));
            SDL_RWclose(rw);
        }
        if (icon)
            SDL_SetWindowIcon(self->window_, icon.get());
        else
            Log::Warning("SdlRenderer: no window icon from " + opts.icon.string() + ": " +
                         SDL_GetError());
    }

    const Uint32 vsync = opts.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    std::string why;  // why the software renderer draws, for the log
    if (!opts.headless) {
        // SDL_RENDER_DRIVER, when set, names the renderer; otherwise OpenGL unless it turns out
        // to be a CPU rasteriser.
        const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const bool chosen = named && *named;
        const bool namedSoftware = chosen && SDL_strcasecmp(named, "software") == 0;
        // Picking a driver by index, or by the hint, turns SDL's command batching off unless
        // asked for.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (namedSoftware) {
            why = "SDL_RENDER_DRIVER asks for it";
        } else if (chosen) {
            self->renderer_ =
                SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_TARGETTEXTURE | vsync);
        } else {
            self->renderer_ =
                SDL_CreateRenderer(self->window_, FindRenderDriver("opengl"),
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
            if (self->renderer_) {
                const std::string gl = GlRendererString();
                if (IsSoftwareRasteriser(gl)) {
                    why = "OpenGL here is " + gl + ", a CPU rasteriser";
                    SDL_DestroyRenderer(self->renderer_);
                    self->renderer_ = nullptr;
                }
            } else {
                why = std::string("no accelerated renderer: ") + SDL_GetError();
            }
        }
        SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        if (!self->renderer_ && why.empty())
            why = std::string("SDL_RENDER_DRIVER=") + named + " failed: " + SDL_GetError();
    }
    if (opts.headless && !opts.headlessRenderDriver.empty()) {
        const int index = FindRenderDriver(opts.headlessRenderDriver.c_str());
        if (index >= 0)
            self->renderer_ = SDL_CreateRenderer(self->window_, index, SDL_RENDERER_TARGETTEXTURE);
        if (!self->renderer_)
            return fail("no " + opts.headlessRenderDriver + " renderer offscreen: " +
                        (index < 0 ? std::string("not built into SDL") : SDL_GetError()));
    }
    if (!self->renderer_) {
        // Without this SDL may back the window with a GL texture (Mesa's llvmpipe when
        // headless), which is slower for a software renderer and allocates on every present.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        self->renderer_ = SDL_CreateRenderer(
            self->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | vsync);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    if (!self->renderer_) return fail(std::string("cannot create renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(self->renderer_, &info);
    self->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    self->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    self->rendererName_ = info.name ? info.name : "";
    self->skipUnchanged_ = opts.skipUnchangedFrames;

    // SDL letterboxes the logical viewport in the window and maps mouse events into it.
    SDL_RenderSetLogicalSize(self->renderer_, opts.width, opts.height);
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    std::string canvasError;
    if (!self->UpdateCanvas(&canvasError)) return fail(canvasError);

    self->text_ = std::make_unique<TextRenderer>(self->renderer_);
    self->catalogGeneration_ = self->catalog_.Generation();
    g_active = self.get();
    g_fingerDown = false;

    std::string line = "SdlRenderer: " + std::to_string(opts.width) + "x" +
                       std::to_string(opts.height) + " in a " + std::to_string(windowSize.w) + "x" +
                       std::to_string(windowSize.h) + " window on " + SDL_GetCurrentVideoDriver() +
                       "/" + self->rendererName_;
    if (!why.empty()) line += " (" + why + ")";
    if (!opts.headless) line += self->vsync_ ? ", vsync" : ", no vsync";
    Log::Info(line + ", " + std::to_string(self->catalog_.Count()) + " sprites");
    return self;
}

SdlRenderer::~SdlRenderer() {
    text_.reset();  // its textures belong to renderer_
    ResetSpriteCache();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (imageStarted_ && --g_imageUsers == 0) IMG_Quit();
    if (videoStarted_) {
        Gamepads::Stop();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (g_active == this) g_active = nullptr;
}

bool SdlRenderer::UpdateCanvas(std::string* error) {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = width_;
        oh = height_;
    }
    scale_ = std::min(static_cast<float>(ow) / static_cast<float>(width_),
                      static_cast<float>(oh) / static_cast<float>(height_));
    const int cw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale_)));
    const int ch = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale_)));
    canvasScale_ = {static_cast<float>(cw) / static_cast<float>(width_),
                    static_cast<float>(ch) / static_cast<float>(height_)};
    if (canvas_ && cw == canvasW_ && ch == canvasH_) return true;

    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw, ch);
    if (!canvas_) {
        const std::string message = std::string("cannot create frame texture: ") + SDL_GetError();
        if (error) *error = message;
        Log::Error("SdlRenderer: " + message);
        return false;
    }
    // Copied to the window as is: blending would darken translucent clear colours.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
    canvasW_ = cw;
    canvasH_ = ch;
    hasFrame_ = false;
    return true;
}

WindowSize SdlRenderer::WindowPoints() const {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.w, &size.h);
    return size;
}

int SdlRenderer::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

Vec2 SdlRenderer::WindowToLogical(Vec2 window) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return window;
    const float s = std::min(static_cast<float>(ww) / static_cast<float>(width_),
                             static_cast<float>(wh) / static_cast<float>(height_));
    const float offX = (static_cast<float>(ww) - static_cast<float>(width_) * s) * 0.5f;
    const float offY = (static_cast<float>(wh) - static_cast<float>(height_) * s) * 0.5f;
    return {(window.x - offX) / s, (window.y - offY) / s};
}

void SdlRenderer::ResetSpriteCache() {
    for (auto& [key, entry] : textures_)
        SDL_DestroyTexture(entry.texture);
    textures_.clear();
    textureBytes_ = 0;
    brokenSprite_.clear();
}

void SdlRenderer::BeginFrame(Color clear) {
    if (inFrame_) Log::Warning("SdlRenderer: BeginFrame without EndFrame");
    if (!UpdateCanvas(nullptr)) return;
    if (catalog_.Generation() != catalogGeneration_) {
        ResetSpriteCache();
        catalogGeneration_ = catalog_.Generation();
        forceRedraw_ = true;
    }
    ++frame_;
    drawCalls_ = 0;
    // Frames that may be skipped are recorded and drawn at EndFrame; the others draw at once.
    recordFrame_ = skipUnchanged_;
    if (recordFrame_) {
        recording_.Begin(clear);
    } else {
        StartCanvas(clear);
        forceRedraw_ = true;  // the last recorded frame is no longer what the canvas shows
    }
    inFrame_ = true;
}

void SdlRenderer::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    if (!recordFrame_) {
        Present();
        return;
    }
    // The canvas still holds the last frame drawn (a new canvas has none): an equal frame
    // would put the same pixels there again.
    if (hasFrame_ && !forceRedraw_ && recording_.SamePicture(shown_)) {
        ++skipped_;
        return;
    }
    forceRedraw_ = false;
    StartCanvas(recording_.clear());
    for (const DrawList::Command& command : recording_.commands()) {
        switch (command.kind) {
            case DrawList::Kind::Sprite:
                DrawSpriteNow(command.sprite);
                break;
            case DrawList::Kind::Text:
                DrawTextNow(recording_.Text(command), command.topLeft, command.pixelSize,
                            command.color, command.bold);
                break;
            case DrawList::Kind::Clip:
                SetClipNow(command.clip);
                break;
            case DrawList::Kind::NoClip:
                SDL_RenderSetClipRect(renderer_, nullptr);
                break;
        }
    }
    Present();
    std::swap(recording_, shown_);
}

void SdlRenderer::StartCanvas(Color clear) {
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::Present() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox bars
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);  // fills the logical viewport
    SDL_RenderPresent(renderer_);
    ++presented_;
    hasFrame_ = true;
    // Only between frames: a texture still to be drawn later in a frame is never dropped.
    if (textureBytes_ > textureBudget_) EvictTextures();
}

void SdlRenderer::SetClip(const Rect& rect) {
    if (!inFrame_) return;
    if (rect.w <= 0.0f || rect.h <= 0.0f) {
        ClearClip();
        return;
    }
    if (recordFrame_)
        recording_.AddClip(rect);
    else
        SetClipNow(rect);
}

void SdlRenderer::SetClipNow(const Rect& rect) {
    // Round outwards so a clip on fractional pixels never hides an edge it should keep.
    const int x0 = static_cast<int>(std::floor(rect.x * canvasScale_.x));
    const int y0 = static_cast<int>(std::floor(rect.y * canvasScale_.y));
    const int x1 = static_cast<int>(std::ceil((rect.x + rect.w) * canvasScale_.x));
    const int y1 = static_cast<int>(std::ceil((rect.y + rect.h) * canvasScale_.y));
    const SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::ClearClip() {
    if (!inFrame_) return;
    if (recordFrame_)
        recording_.AddNoClip();
    else
        SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::EvictTextures() {
    while (textureBytes_ > textureBudget_) {
        auto oldest = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            if (it->second.lastUsed == frame_) continue;  // drawn this frame: keep
            if (oldest == textures_.end() || it->second.lastUsed < oldest->second.lastUsed)
                oldest = it;
        }
        if (oldest == textures_.end()) return;
        textureBytes_ -= oldest->second.bytes;
        SDL_DestroyTexture(oldest->second.texture);
        textures_.erase(oldest);
    }
}

const SdlRenderer::TexEntry* SdlRenderer::SpriteTexture(int sprite, const SpriteInfo& info, int w,
                                                        int h, bool gray) {
    const auto broken = static_cast<size_t>(sprite);
    if (broken < brokenSprite_.size() && brokenSprite_[broken]) return nullptr;
    const TexKey key{sprite, w, h, gray};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    // nanosvg keeps the aspect ratio and fits inside the requested box, so ask for the box
    // at the sprite's own aspect that is sharp along both axes.
    const float s =
        std::max(static_cast<float>(w) / info.size.x, static_cast<float>(h) / info.size.y);
    float rw = std::ceil(info.size.x * s), rh = std::ceil(info.size.y * s);
    if (const float big = std::max(rw, rh); big > kMaxTexture) {
        rw = std::max(1.0f, std::floor(rw * kMaxTexture / big));
        rh = std::max(1.0f, std::floor(rh * kMaxTexture / big));
    }
    SurfacePtr surface;
    if (SDL_RWops* rw_ops = SDL_RWFromFile(info.file.c_str(), "rb")) {
        surface.reset(IMG_LoadSizedSVG_RW(rw_ops, static_cast<int>(rw), static_cast<int>(rh)));
        SDL_RWclose(rw_ops);
    }
    ++rasterised_;
    if (surface && gray) surface = Desaturated(std::move(surface));
    SDL_Texture* texture =
        surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr;
    if (!texture) {
        if (brokenSprite_.size() <= broken) brokenSprite_.resize(broken + 1, 0);
        brokenSprite_[broken] = 1;
        // SDL's message repeats the path for a missing file; name it once.
        std::error_code ec;
        const std::string why =
            std::filesystem::exists(info.file, ec) ? std::string(SDL_GetError()) : "no such file";
        Log::Warning("SdlRenderer: cannot load SVG " + info.file.string() + " for sprite \"" +
                     info.name + "\" (" + why + "); drawing a placeholder");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The surface is the art's size rounded up to whole pixels; texture coordinates stop where
    // the art does so no partly covered edge texel shows as a faint seam.
    const float fit = std::min(rw / info.size.x, rh / info.size.y);
    const Vec2 uvMax{std::min(1.0f, info.size.x * fit / static_cast<float>(surface->w)),
                     std::min(1.0f, info.size.y * fit / static_cast<float>(surface->h))};
    const int64_t bytes = int64_t{surface->w} * surface->h * 4;
    textures_.emplace(key, TexEntry{texture, uvMax, fit, surface->w, surface->h, bytes, frame_});
    textureBytes_ += bytes;
    return &textures_.find(key)->second;
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
    if (!inFrame_) {
        if (!warnedOutsideFrame_) Log::Warning("SdlRenderer: DrawSprite outside a frame ignored");
        warnedOutsideFrame_ = true;
        return;
    }
    ++drawCalls_;
    // Fully transparent: no pixels, and nothing the picture depends on.
    if (d.color.a <= 0.0f) return;
    if (recordFrame_)
        recording_.AddSprite(d);
    else
        DrawSpriteNow(d);
}

void SdlRenderer::DrawSpriteNow(const SpriteDraw& d) {
    // Canvas pixels per sprite-local unit, with the caller's transform folded in.
    const Affine2 xf = Affine2::Scale(canvasScale_) * d.toScreen;
    const float pxPerUnitX = std::hypot(xf.a, xf.b);
    const float pxPerUnitY = std::hypot(xf.c, xf.d);
    const SpriteInfo* info =
        d.sprite >= 0 && d.sprite < catalog_.Count() ? &catalog_.Info(d.sprite) : nullptr;
    const bool fileSprite = info && !info->solid;
    ImageMode mode = d.mode;
    if (mode == ImageMode::Sliced && !(fileSprite && info->hasBorder)) mode = ImageMode::Simple;

    SDL_Color color = ToSdl(d.color);
    const TexEntry* entry = nullptr;
    if (fileSprite) {
        int tw = 0, th = 0;
        if (mode == ImageMode::Sliced) {
            // Sliced art is rasterised at its native size on screen so borders stay crisp. The
            // scale goes up in sixteenths of a pixel per SVG unit: at whole scales the slice
            // lines fall between texels, and a scale tween makes few distinct textures.
            const float ppu = std::max(pxPerUnitX, pxPerUnitY) * std::abs(d.unitsPerSvg);
            const float q = std::max(std::ceil(ppu * 16.0f), 1.0f) / 16.0f;
            tw =
                std::clamp(static_cast<int>(std::ceil(info->size.x * q)), kMinTexture, kMaxTexture);
            th =
                std::clamp(static_cast<int>(std::ceil(info->size.y * q)), kMinTexture, kMaxTexture);
        } else {
            // The whole quad's size, so fill animations reuse one texture.
            tw = QuantiseTextureSize(std::abs(d.size.x) * pxPerUnitX);
            th = QuantiseTextureSize(std::abs(d.size.y) * pxPerUnitY);
        }
        entry = SpriteTexture(d.sprite, *info, tw, th, d.grayscale);
        if (!entry) {
            color = {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, color.a};
            if (mode == ImageMode::Sliced) mode = ImageMode::Simple;
        }
    }

    const float hw = d.size.x * 0.5f, hh = d.size.y * 0.5f;
    if (mode == ImageMode::Sliced) {
        const float upsv = d.unitsPerSvg;
        float l = info->border[0] * upsv, t = info->border[1] * upsv;
        float r = info->border[2] * upsv, b = info->border[3] * upsv;
        // A quad narrower than its borders shares the width between them.
        if (l + r > d.size.x && l + r > 0.0f) {
            const float f = d.size.x / (l + r);
            l *= f;
            r *= f;
        }
        if (t + b > d.size.y && t + b > 0.0f) {
            const float f = d.size.y / (t + b);
            t *= f;
            b *= f;
        }
        const float xs[4] = {-hw, -hw + l, hw - r, hw};
        const float ys[4] = {hh, hh - t, -hh + b, -hh};
        // Slice lines snapped to whole texels: no cell samples a texel its neighbour owns.
        const float k = entry->texelsPerSvg;
        const float tw = static_cast<float>(entry->w), th = static_cast<float>(entry->h);
        const float us[4] = {0.0f, std::round(info->border[0] * k) / tw,
                             std::round((info->size.x - info->border[2]) * k) / tw, entry->uvMax.x};
        const float vs[4] = {0.0f, std::round(info->border[1] * k) / th,
                             std::round((info->size.y - info->border[3]) * k) / th, entry->uvMax.y};
        // Whole-pixel slice lines keep borders crisp, and SDL's software renderer, which
        // truncates each cell's rectangle on its own, would otherwise leave cracks between them.
        SDL_Vertex v[16];
        BuildGrid<4, 4>(xf, xs, ys, us, vs, color, AxisAligned(xf), v);
        SDL_RenderGeometry(renderer_, entry->texture, v, 16, kSlicedIndices.data(),
                           static_cast<int>(kSlicedIndices.size()));
        return;
    }

    float x0 = -hw, x1 = hw, yTop = hh, yBottom = -hh;
    float u0 = 0.0f, u1 = 1.0f, vTop = 0.0f, vBottom = 1.0f;
    if (mode == ImageMode::Filled) {
        const float f = Clamp01(d.fillAmount);
        if (f <= 0.0f) return;
        switch (d.fillOrigin) {
            case FillOrigin::Left:
                x1 = x0 + d.size.x * f;
                u1 = f;
                break;
            case FillOrigin::Right:
                x0 = x1 - d.size.x * f;
                u0 = 1.0f - f;
                break;
            case FillOrigin::Bottom:
                yTop = yBottom + d.size.y * f;
                vTop = 1.0f - f;
                break;
            case FillOrigin::Top:
                yBottom = yTop - d.size.y * f;
                vBottom = f;
                break;
        }
    }
    const float xs[2] = {x0, x1}, ys[2] = {yTop, yBottom};
    const Vec2 uvMax = entry ? entry->uvMax : Vec2{1.0f, 1.0f};
    const float us[2] = {u0 * uvMax.x, u1 * uvMax.x}, vs[2] = {vTop * uvMax.y, vBottom * uvMax.y};
    // The software renderer cannot place quads between pixels anyway; rounding (rather than
    // its truncation) lets neighbouring quads tile without gaps.
    SDL_Vertex v[4];
    BuildGrid<2, 2>(xf, xs, ys, us, vs, color, software_ && AxisAligned(xf), v);
    SDL_RenderGeometry(renderer_, entry ? entry->texture : nullptr, v, 4, kQuadIndices.data(),
                       static_cast<int>(kQuadIndices.size()));
}

void SdlRenderer::DrawText(std::string_view utf8, Vec2 topLeftScreen, float pixelSize, Color color,
                           bool bold) {
    if (!inFrame_) return;
    ++drawCalls_;
    if (recordFrame_)
        recording_.AddText(utf8, topLeftScreen, pixelSize, color, bold);
    else
        DrawTextNow(utf8, topLeftScreen, pixelSize, color, bold);
}

void SdlRenderer::DrawTextNow(std::string_view utf8, Vec2 topLeftScreen, float pixelSize,
                              Color color, bool bold) {
    const int points = static_cast<int>(std::lround(pixelSize * scale_));
    text_->Draw(utf8, {topLeftScreen.x * canvasScale_.x, topLeftScreen.y * canvasScale_.y}, points,
                color, bold);
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, float pixelSize, bool bold) {
    const int points = static_cast<int>(std::lround(pixelSize * scale_));
    const Vec2 px = text_->Measure(utf8, points, bold);
    return {px.x / canvasScale_.x, px.y / canvasScale_.y};
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    if (inFrame_) {
        Log::Warning("SdlRenderer: screenshot " + path + " refused: a frame is being drawn");
        return false;
    }
    if (!hasFrame_) {
        Log::Warning("SdlRenderer: screenshot " + path + " refused: no finished frame yet");
        return false;
    }
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error("SdlRenderer: screenshot " + path + ": cannot create folder (" +
                       ec.message() + ")");
            return false;
        }
    }

    SurfacePtr full(
        SDL_CreateRGBSurfaceWithFormat(0, canvasW_, canvasH_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!full) {
        Log::Error("SdlRenderer: screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    // The canvas still holds the last frame: read it back as a render target.
    SDL_SetRenderTarget(renderer_, canvas_);
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, full->pixels, full->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
        Log::Error("SdlRenderer: screenshot " + path + ": cannot read pixels: " + SDL_GetError());
        return false;
    }
    SurfacePtr out;
    if (canvasW_ != width_ || canvasH_ != height_) {
        out.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
        if (!out || SDL_SoftStretchLinear(full.get(), nullptr, out.get(), nullptr) != 0) {
            Log::Error("SdlRenderer: screenshot " + path + ": cannot scale: " + SDL_GetError());
            return false;
        }
    } else {
        out = std::move(full);
    }
    if (IMG_SavePNG(out.get(), path.c_str()) != 0) {
        Log::Error("SdlRenderer: screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlRenderer::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                Input::FeedQuit();
                break;
            // Out of focus or out of sight the game pauses: a round never runs unseen.
            case SDL_APP_WILLENTERBACKGROUND:
                Input::FeedFocusLost();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    Input::FeedFocusLost();
                // The window's pixels may be gone: the next frame is drawn even if still.
                if (g_active && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                 e.window.event == SDL_WINDOWEVENT_SHOWN ||
                                 e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                    g_active->RequestRedraw();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (g_active) g_active->RequestRedraw();
                break;
            // Mouse events arrive already in logical pixels (SDL_RenderSetLogicalSize). Those
            // SDL makes up from touches are dropped: the finger events below carry them.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    Input::FeedPointerDown(p);
                else
                    Input::FeedPointerUp(p);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::FeedPointerMove(
                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::FeedWheel({flip * e.wheel.preciseX, flip * e.wheel.preciseY});
                break;
            }
            // One finger drives the pointer; others are ignored until it lifts.
            case SDL_FINGERDOWN:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || g_fingerDown) break;
                g_fingerDown = true;
                g_finger = e.tfinger.fingerId;
                Input::FeedPointerDown(FingerToLogical(e.tfinger));
                break;
            case SDL_FINGERMOTION:
                if (!g_fingerDown || e.tfinger.fingerId != g_finger) break;
                Input::FeedPointerMove(FingerToLogical(e.tfinger));
                break;
            case SDL_FINGERUP:
                if (!g_fingerDown || e.tfinger.fingerId != g_finger) break;
                g_fingerDown = false;
                Input::FeedPointerUp(FingerToLogical(e.tfinger));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.type == SDL_KEYDOWN && e.key.repeat) break;
                if (auto key = MapKey(e.key.keysym.scancode))
                    Input::FeedKey(*key, e.type == SDL_KEYDOWN);
                break;
            default:
                Gamepads::Handle(e);
                break;
        }
    }
}

}  // namespace bw
