/*
 * Lays out overlay canvases, draws them and routes the pointer to buttons and scroll views. Layout
 * stores a rectangle in each visited RectTransform, and drawing and hit testing read those
 * rectangles back, so LayOut has to run before either. Drawing walks canvases and children from
 * back to front, while Raycast walks them in reverse, so what is seen on top is hit first.
 * HandlePointer carries a press from frame to frame in pressed_, scroll_ and dragging_, deciding
 * between a tap and a drag.
 */
#include "platform/ui/UiSystem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Null counts as not live, so a GetComponent result can be passed straight in.
bool Live(const Component* c) { return c && c->enabled(); }

Rect RootRect(const Canvas& canvas)
{
    const Vector2 size = canvas.size();
    return {0, 0, size.x, size.y};
}

SDL_Rect ClipFor(const UiDrawContext& ctx, const Rect& rect, const SDL_Rect* outer)
{
    const SDL_FRect f = ctx.ToPixels(rect);
    SDL_Rect r{int(std::floor(f.x)), int(std::floor(f.y)), int(std::ceil(f.w)), int(std::ceil(f.h))};
    if (outer) {
        // A viewport wholly outside the outer one gets a zero-sized clip. Null would not do, since
        // it stands for no clipping at all.
        SDL_Rect both;
        if (!SDL_IntersectRect(&r, outer, &both))
            both = {r.x, r.y, 0, 0};
        r = both;
    }
    return r;
}

} // namespace

void UiSystem::Register(Canvas& canvas)
{
    // Registering twice has no effect. The list holds bare pointers, so a canvas must be
    // unregistered before it is destroyed.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

const Button* UiSystem::pressedButton() const { return pressed_.get(); }

std::vector<Canvas*> UiSystem::OverlaysBackToFront() const
{
    std::vector<Canvas*> overlays;
    for (Canvas* c : canvases_)
        if (c->renderMode == CanvasRenderMode::ScreenSpaceOverlay)
            overlays.push_back(c);
    // The stable sort keeps canvases of equal sortingOrder in registration order, so the one
    // registered later is drawn on top and hit first.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return overlays;
}

// ---- layout ------------------------------------------------------------------------------------

void UiSystem::LayOut(Canvas& canvas)
{
    const Rect root = RootRect(canvas);
    if (auto* rt = canvas.GetComponent<RectTransform>())
        rt->SetComputed(root, 1);
    if (auto* group = canvas.GetComponent<LayoutGroup>(); Live(group) && canvas.GetComponent<RectTransform>())
        group->ArrangeChildren(*canvas.GetComponent<RectTransform>());
    for (Transform* child : canvas.transform().children())
        LayOutNode(child->gameObject(), root, 1, root);
}

void UiSystem::LayOutAll()
{
    for (Canvas* c : canvases_)
        if (c->renderMode == CanvasRenderMode::ScreenSpaceOverlay)
            LayOut(*c);
}

// Fixes an object's rectangle before visiting its children, because they are placed against the
// rectangle and scale handed down. An object with neither a RectTransform nor a live InputBlocker
// passes its parent's values on unchanged.
void UiSystem::LayOutNode(GameObject& object, const Rect& parent, float parentScale, const Rect& root)
{
    // A hidden subtree is skipped, so its rectangles stay as the last pass that reached them left
    // them.
    if (!object.activeSelf())
        return;
    Rect rect = parent;
    float scale = parentScale;
    auto* rt = object.GetComponent<RectTransform>();
    auto* group = object.GetComponent<LayoutGroup>();
    if (rt) {
        // A live blocker takes the whole canvas at scale 1, however deep it sits and whatever its
        // parent's size.
        if (Live(object.GetComponent<InputBlocker>())) {
            rt->SetComputed(root, 1);
        } else {
            if (Live(group))
                group->FitSize(*rt);
            // FitSize comes before Place and ArrangeChildren after it, because only then does rt
            // hold the rectangle and scale of this pass.
            rt->Place(parent, parentScale);
        }
        rect = rt->rect();
        scale = rt->scale();
        if (Live(group))
            group->ArrangeChildren(*rt);
    } else if (Live(object.GetComponent<InputBlocker>())) {
        rect = root;
    }
    for (Transform* child : object.transform().children())
        LayOutNode(child->gameObject(), rect, scale, root);
}

// ---- drawing -----------------------------------------------------------------------------------

void UiSystem::DrawCanvas(Canvas& canvas, const UiDrawContext& ctx)
{
    const Rect root = RootRect(canvas);
    // Works on a copy, so the canvas group's alpha does not reach the caller's context.
    UiDrawContext own = ctx;
    if (const auto* group = canvas.GetComponent<CanvasGroup>())
        own.alpha *= group->alpha;
    for (Graphic* g : canvas.gameObject().GetComponents<Graphic>())
        if (g->enabled())
            g->DrawUi(own, root);
    for (Transform* child : canvas.transform().children())
        DrawNode(child->gameObject(), root, own, nullptr);
}

// The context is passed by value, so a group's alpha affects its own subtree and not its siblings.
// Alphas multiply: a group at 0.5 inside another at 0.5 draws at 0.25.
void UiSystem::DrawNode(GameObject& object, const Rect& parent, UiDrawContext ctx, const SDL_Rect* clip)
{
    if (!object.activeSelf())
        return;
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        ctx.alpha *= group->alpha;
        // Skips the whole subtree once it is practically invisible. HitNode does not look at
        // alpha, so a faded group still takes presses unless its blocksRaycasts is off.
        if (ctx.alpha <= 0.001f)
            return;
    }
    const auto* rt = object.GetComponent<RectTransform>();
    const Rect rect = rt                                          ? rt->rect()
                      : Live(object.GetComponent<InputBlocker>()) ? RootRect(*object.GetComponentInParent<Canvas>())
                                                                  : parent;
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->enabled())
            g->DrawUi(ctx, rect);
    if (object.transform().childCount() == 0)
        return;
    // The viewport clip starts only here, after the object's own graphics, so it applies to the
    // children alone.
    const bool clips = Live(object.GetComponent<ScrollRect>());
    SDL_Rect inner{};
    if (clips) {
        inner = ClipFor(ctx, rect, clip);
        ctx.target.SetClip(&inner);
    }
    for (Transform* child : object.transform().children())
        DrawNode(child->gameObject(), rect, ctx, clips ? &inner : clip);
    // Puts the outer clip back, or lifts clipping when there was none; otherwise siblings drawn
    // next would be cut to this viewport.
    if (clips)
        ctx.target.SetClip(clip);
}

void UiSystem::DrawOverlays()
{
    RenderSystem& render = engine_.Get<RenderSystem>();
    const SDL_Point screen = render.screenSize();
    const bool draws = render.backend().wantsDraws();
    for (Canvas* canvas : OverlaysBackToFront()) {
        // Laid out even when not drawn: screens read the rectangles of what they show.
        LayOut(*canvas);
        if (!draws)
            continue;
        // Pixels count down from the top, so the canvas origin sits at the screen height. On a
        // 1080-pixel-high screen at scale 2, a rectangle with y 10 and height 40 has its top at
        // 1080 - 50 * 2 = 980 and is 80 pixels tall.
        UiDrawContext ctx{render.backend(), render.text(), canvas->ScaleFactor(), 0, float(screen.y), 1};
        DrawCanvas(*canvas, ctx);
    }
    render.backend().SetClip(nullptr);
}

// ---- pointer -----------------------------------------------------------------------------------

UiSystem::Hit UiSystem::HitNode(GameObject& object, const Rect& parent, Vector2 p)
{
    if (!object.activeSelf())
        return {};
    // Turning blocksRaycasts off takes the whole subtree out of hit testing, not just this object.
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && !group->blocksRaycasts)
        return {};
    const auto* rt = object.GetComponent<RectTransform>();
    const bool blocker = Live(object.GetComponent<InputBlocker>());
    const Rect rect = rt ? rt->rect() : parent;
    // Inside a scroll view only what shows through its viewport can be hit.
    const bool clipped = Live(object.GetComponent<ScrollRect>()) && !rect.Contains(p);
    if (!clipped) {
        // Children go before the object's own graphics, last one first, the reverse of drawing.
        // They are tested even when the point is outside this rectangle, since a child may stick
        // out of its parent; only a scroll view's edge rules them out.
        const auto& children = object.transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Hit h = HitNode((*it)->gameObject(), rect, p))
                return h;
    }
    // A blocker's graphic stops the pointer anywhere on the canvas, provided it is enabled and a
    // raycastTarget.
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget && (blocker || rect.Contains(p)))
            return {g, nullptr, nullptr};
    return {};
}

UiSystem::Hit UiSystem::Raycast(Vector2 screen)
{
    auto overlays = OverlaysBackToFront();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        Canvas& canvas = **it;
        if (const auto* group = canvas.GetComponent<CanvasGroup>(); group && !group->blocksRaycasts)
            continue;
        // Hit testing can come before this frame's draw, so the rectangles are brought up to date
        // first.
        LayOut(canvas);
        const float s = canvas.ScaleFactor();
        // Both spaces have y pointing up, so dividing by the scale is enough: at scale 2, pixel
        // (400, 300) is canvas point (200, 150).
        const Vector2 p{screen.x / s, screen.y / s};
        const Rect root = RootRect(canvas);
        Hit hit;
        const auto& children = canvas.transform().children();
        for (auto c = children.rbegin(); c != children.rend() && !hit; ++c)
            hit = HitNode((*c)->gameObject(), root, p);
        // The canvas's own graphics are drawn beneath its children, so they are tried last.
        if (!hit)
            for (Graphic* g : canvas.gameObject().GetComponents<Graphic>())
                if (g->enabled() && g->raycastTarget && root.Contains(p)) {
                    hit.graphic = g;
                    break;
                }
        if (!hit)
            continue;
        // The handlers are the nearest ones at or above the element that was hit.
        for (GameObject* o = &hit.graphic->gameObject(); o; o = o->parent()) {
            if (!hit.button)
                if (auto* b = o->GetComponent<Button>(); Live(b))
                    hit.button = b;
            if (!hit.scroll)
                if (auto* sr = o->GetComponent<ScrollRect>(); Live(sr))
                    hit.scroll = sr;
            if (o == &canvas.gameObject())
                break;
        }
        return hit;
    }
    return {};
}

namespace {

// The first object at `path` in any loaded scene, preferring one that is shown.
GameObject* FindByScenePath(const SceneManager& scenes, std::string_view path)
{
    // "Menu/Panel/Play" looks for a root named Menu and then for Panel/Play below it. Without a
    // slash the whole path is the root's name and the root itself is the result.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    GameObject* hidden = nullptr;
    for (const auto& scene : scenes.loadedScenes()) {
        for (GameObject* root : scene->rootObjects()) {
            if (root->name() != rootName || root->isDestroying())
                continue;
            GameObject* found = root;
            if (slash != std::string_view::npos) {
                Transform* t = root->transform().Find(path.substr(slash + 1));
                found = t ? &t->gameObject() : nullptr;
            }
            if (found && found->activeInHierarchy())
                return found;
            // The first hidden match is kept as a fallback, which lets TapTargetOf report it as
            // hidden rather than missing.
            if (found && !hidden)
                hidden = found;
        }
    }
    return hidden;
}

} // namespace

UiSystem::TapTarget UiSystem::FindTapTarget(std::string_view path)
{
    GameObject* object = FindByScenePath(engine_.scenes(), path);
    if (!object)
        return {{}, "no such object in any loaded scene"};
    return TapTargetOf(*object);
}

UiSystem::TapTarget UiSystem::TapTargetOf(GameObject& object)
{
    if (!object.activeInHierarchy())
        return {{}, "the object is hidden"};
    auto* rt = object.GetComponent<RectTransform>();
    auto* canvas = object.GetComponentInParent<Canvas>();
    if (!rt || !canvas || canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay)
        return {{}, "the object is not on a screen canvas"};
    // The centre is only meaningful after a fresh layout. Multiplying by the scale undoes the
    // division in Raycast; whether another element covers that point is not checked.
    LayOut(*canvas);
    const Vector2 centre = rt->rect().center();
    const float s = canvas->ScaleFactor();
    return {{centre.x * s, centre.y * s}, {}};
}

// Any graphic that stops the pointer counts, with or without a button above it.
bool UiSystem::IsPointerOverUI() { return bool(Raycast(engine_.input().mousePosition())); }

// Handles press, movement and release in that order within one call, so a press and release
// reported in the same frame still make a click.
void UiSystem::HandlePointer()
{
    Input& input = engine_.input();
    const Vector2 pos = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        const Hit hit = Raycast(pos);
        // A button that is not interactable is never remembered, so releasing over it does
        // nothing.
        pressed_ = hit.button && hit.button->IsInteractable() ? hit.button : nullptr;
        scroll_ = hit.scroll;
        pressPosition_ = lastPosition_ = pos;
        dragging_ = false;
    }
    // The release frame is included so that its last movement still reaches the scroll view.
    if (ScrollRect* scroll = scroll_.get(); scroll && (input.GetMouseButton(0) || input.GetMouseButtonUp(0))) {
        if (!dragging_ && Vector2::Distance(pos, pressPosition_) > kDragThreshold) {
            dragging_ = true;
            pressed_.Reset(); // a drag is not a tap
            scroll->OnBeginDrag();
        }
        if (dragging_) {
            const auto* canvas = scroll->GetComponentInParent<Canvas>();
            const float s = canvas ? canvas->ScaleFactor() : 1.0f;
            scroll->OnDrag((pos - lastPosition_) / s);
        }
        // Updated even before the threshold is crossed, so the content does not jump when a drag
        // starts. Pressed at 100, then moved to 108 and 115, the drag begins at 15 pixels of
        // travel but passes on only the last 7.
        lastPosition_ = pos;
    }
    if (input.GetMouseButtonUp(0)) {
        if (ScrollRect* scroll = scroll_.get(); scroll && dragging_)
            scroll->OnEndDrag();
        if (Button* button = pressed_.get()) {
            // Cleared first, so pressedButton() is already empty while Click runs. The click
            // happens only if the pointer is still over the button that was pressed.
            pressed_.Reset();
            if (Raycast(pos).button == button)
                button->Click();
        }
        scroll_.Reset();
        dragging_ = false;
    }
}

void UiSystem::OnPhase(FramePhase phase)
{
    // Drags are handled after Update, so a ScrollRect turns their movement into velocity in its
    // next Update.
    if (phase == FramePhase::AfterUpdate)
        HandlePointer();
    else if (phase == FramePhase::Gui)
        DrawOverlays();
}

} // namespace engine
