/*
 * Runs the frame by phases: input is pumped from the window, the world is drawn camera by camera,
 * the GUI pass is opened, and the frame is presented. DrawWorld sets frameOpen_, which the GUI and
 * present phases then go by. Renderers and cameras are held as plain pointers, so they must
 * unregister before they die. Text and sprites refer to the current backend and are rebuilt
 * whenever it is replaced.
 */
#include "platform/render/RenderSystem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderColor.h"
#include "platform/render/Renderer.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Back-to-front sorting layer names: {"sortingLayers": ["Background", "Default", ...]}.
constexpr const char* kSettingsPath = "config/render";

// Letters and keypad digits are mapped by offset, so SDLK_c becomes Key::A + 2. This needs Key to
// list A to Z and Keypad1 to Keypad9 in unbroken order. Keypad 0 has its own case because SDL
// numbers it after 9.
std::optional<Key> KeyFromSdl(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z)
        return Key(int(Key::A) + int(code - SDLK_a));
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return Key(int(Key::Keypad1) + int(code - SDLK_KP_1));
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    default: return std::nullopt;
    }
}

// Keeps the order of the remaining items, which drawing and camera choice depend on; an item not
// in the list is ignored.
template <typename T> void EraseOne(std::vector<T*>& list, T* item)
{
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end())
        list.erase(it);
}

} // namespace

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), backend_(std::make_unique<NullRenderBackend>()), gui_(*this)
{
    // The fonts must exist before ResetResources, which dereferences fonts_ to build the text
    // renderer.
    fonts_ = std::make_unique<FontLibrary>(FontLibrary::DefaultSearchDirs(engine.assetsDir()));
    ResetResources();
    LoadSortingLayers();
}

void RenderSystem::LoadSortingLayers()
{
    try {
        const auto settings = engine_.resources().LoadJson(kSettingsPath);
        if (!settings)
            return;
        if (!settings->contains("sortingLayers") || !(*settings)["sortingLayers"].is_array()) {
            Log::Error(std::string("[RenderSystem] ") + kSettingsPath + ": \"sortingLayers\" must be a list of names");
            return;
        }
        // A list entry that is not a string makes get throw before the assignment, so the layers
        // already in place survive the error.
        layers_ = SortingLayers((*settings)["sortingLayers"].get<std::vector<std::string>>());
    } catch (const std::exception& e) {
        Log::Error(std::string("[RenderSystem] ") + kSettingsPath + ": " + e.what());
    }
}

RenderSystem::~RenderSystem()
{
    // Textures belong to the backend's renderer: they go before it does.
    text_.reset();
    sprites_.reset();
    // The window goes last because the backend's renderer may still be drawing into it.
    backend_.reset();
    window_.reset();
}

void RenderSystem::ResetResources()
{
    text_ = std::make_unique<TextRenderer>(*fonts_, *backend_);
    sprites_ = std::make_unique<SpriteLibrary>(*backend_, engine_.assetsDir());
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend)
{
    if (!backend)
        return;
    // Text and sprites are released while the old backend still exists, then made afresh against
    // the new one.
    text_.reset();
    sprites_.reset();
    backend_ = std::move(backend);
    ResetResources();
    const SDL_Point size = screenSize();
    // Input gets the size at once, so code running before the first input phase already sees the
    // new screen.
    engine_.input().SetScreenSize({float(size.x), float(size.y)});
    Log::Info(std::string("[RenderSystem] drawing with the ") + backend_->name() + " renderer at " +
              std::to_string(size.x) + "x" + std::to_string(size.y));
}

void RenderSystem::AttachWindow(std::unique_ptr<Window> window) { window_ = std::move(window); }

SDL_Point RenderSystem::screenSize() const { return backend_->outputSize(); }

// The earliest registered camera tagged MainCamera wins, then the earliest registered of any tag;
// null when there are none.
Camera* RenderSystem::mainCamera() const
{
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera"))
            return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::Register(Renderer& renderer)
{
    // A second registration is ignored, or the renderer would be drawn twice per camera and one
    // Unregister would leave a pointer behind.
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end())
        renderers_.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) { EraseOne(renderers_, &renderer); }

void RenderSystem::Register(Camera& camera)
{
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) { EraseOne(cameras_, &camera); }

bool RenderSystem::SaveScreenshot(const std::string& path) { return backend_->SaveLastFrame(path); }

void RenderSystem::OnPhase(FramePhase phase)
{
    switch (phase) {
    case FramePhase::Input: PumpWindow(); break;
    case FramePhase::Render: DrawWorld(); break;
    // Without an open frame there is nothing to draw the GUI into, so the pass stays closed.
    case FramePhase::Gui: inGuiPass_ = frameOpen_; break;
    case FramePhase::Present:
        inGuiPass_ = false;
        if (frameOpen_) {
            backend_->EndFrame();
            frameOpen_ = false;
        }
        text_->EndFrame();
        break;
    default: break;
    }
}

void RenderSystem::PumpWindow()
{
    // The size is read before the events, so pointer positions after a resize are judged against
    // the current screen.
    const SDL_Point size = screenSize();
    engine_.input().SetScreenSize({float(size.x), float(size.y)});
    if (!window_)
        return;
    // Window pixels (origin bottom left) to the game's screen, which may sit between bars.
    const SDL_Rect screen = backend_->screenRect();
    // The rectangle counts y from the top while pointers count from the bottom. On a surface 1000
    // high, a screen at y 30 and 960 high leaves 1000 - 30 - 960 = 10 below it, so a pointer at y
    // 10 becomes 0.
    const Vector2 screenOrigin{float(screen.x), float(backend_->surfaceSize().y - screen.y - screen.h)};
    Window::Sinks sinks;
    sinks.pointer = [&](const PointerSample& p) {
        // The engine follows one pointer: the mouse, or the first finger down.
        const auto phase = p.phase == PointerSample::Phase::Down ? Input::PointerPhase::Down
                           : p.phase == PointerSample::Phase::Up ? Input::PointerPhase::Up
                                                                 : Input::PointerPhase::Move;
        engine_.input().InjectPointer(phase, Vector2{p.x, p.y} - screenOrigin);
    };
    sinks.key = [&](SDL_Keycode code, bool down) {
        if (auto key = KeyFromSdl(code))
            engine_.input().InjectKey(*key, down);
    };
    if (!window_->PumpEvents(sinks))
        engine_.RequestQuit();
}

void RenderSystem::DrawWorld()
{
    // Sorting a copy leaves cameras_ in registration order, which mainCamera relies on. The stable
    // sort keeps that order between cameras of equal depth.
    std::vector<Camera*> cameras = cameras_;
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Only the lowest camera's background is used; later cameras draw over what is already there.
    const Color clear = cameras.empty() ? Color::black() : cameras.front()->backgroundColor;
    backend_->BeginFrame(ToSdlColor(clear));
    // Set before the early return, so a backend that wants no draws still gets its GUI pass and
    // its EndFrame.
    frameOpen_ = true;
    if (!backend_->wantsDraws())
        return;
    for (Camera* camera : cameras) {
        list_.Clear();
        WorldDrawContext ctx{*this, list_, camera->view()};
        // Indexing, with the size read anew each time, stays valid even if the vector grows during
        // a draw.
        for (std::size_t i = 0; i < renderers_.size(); ++i)
            renderers_[i]->DrawWorld(ctx);
        // Submitting once per camera confines sorting keys to that camera: a later camera covers
        // an earlier one whatever its layers are.
        list_.Submit(*backend_);
    }
}

} // namespace engine
