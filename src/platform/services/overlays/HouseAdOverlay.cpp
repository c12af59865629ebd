/*
 * Builds the panel for a house ad card in code and keeps it in step with the card's own clock.
 * Create makes the hidden canvas and registers the overlay as presenter; Present and Dismiss then
 * bracket each card. The playback pointer is the shared state: it is set while a card is up and
 * null otherwise, and Update and Skip do nothing without it.
 */
#include "platform/services/overlays/HouseAdOverlay.h"

#include "platform/Engine.h"
#include "platform/services/HouseAds.h"
#include "platform/services/overlays/OverlayBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace engine {

namespace B = OverlayBuilder;

namespace {

constexpr int SORTING_ORDER = 30000; // over every canvas of the game

} // namespace

HouseAdOverlay& HouseAdOverlay::Create(Engine& engine, HouseAds& ads)
{
    GameObject& root = B::Canvas(engine, "House Ad Overlay", SORTING_ORDER);
    auto& overlay = root.AddComponent<HouseAdOverlay>();
    overlay.ads_ = &ads;

    Transform& card = B::Panel("Card", root.transform(), {0.08f, 0.3f}, {0.92f, 0.7f}, B::PANEL).transform();
    B::Panel("Accent", card, {0, 0.97f}, {1, 1}, B::ACCENT);
    B::Label("Sponsor", card, {0.06f, 0.86f}, {0.94f, 0.95f}, "Quor", 36, TextAlignment::UpperLeft, B::MUTED_TEXT);
    overlay.title = &B::Label("Title", card, {0.06f, 0.68f}, {0.94f, 0.86f}, "", 72, TextAlignment::MiddleCenter);
    overlay.title->bold = true;
    overlay.body = &B::Label("Body", card, {0.08f, 0.32f}, {0.92f, 0.66f}, "", 44, TextAlignment::MiddleCenter);

    Transform& bar = B::Panel("Progress", card, {0.06f, 0.24f}, {0.94f, 0.27f}, {1, 1, 1, 0.15f}).transform();
    overlay.progressFill = B::Panel("Fill", bar, {0, 0}, {0, 1}, B::ACCENT).gameObject().GetComponent<RectTransform>();
    overlay.progressFill->pivot = {0, 0.5f};

    overlay.remaining =
        &B::Label("Remaining", card, {0.06f, 0.05f}, {0.5f, 0.2f}, "", 40, TextAlignment::MiddleLeft, B::MUTED_TEXT);
    HouseAdOverlay* self = &overlay;
    overlay.skipButton = &B::TextButton("Skip", card, {0.6f, 0.05f}, {0.94f, 0.2f}, "Skip", [self] { self->Skip(); });

    ads.SetPresenter(&overlay);
    return overlay;
}

void HouseAdOverlay::Present(HouseAdPlayback& playback)
{
    playback_ = &playback;
    title->text = playback.Card().title;
    body->text = playback.Card().text;
    gameObject().SetActive(true);
    // Runs once here, so the card never appears with the bar and seconds left over from the card
    // before.
    Update();
}

void HouseAdOverlay::Dismiss()
{
    playback_ = nullptr;
    gameObject().SetActive(false);
}

void HouseAdOverlay::Update()
{
    if (!playback_)
        return;
    // The left anchor stays at 0, so a progress of 0.25 fills the left quarter of the bar.
    progressFill->anchorMax = {playback_->Progress(), 1};
    progressFill->sizeDelta = {0, 0};
    // Rounded up: 2.1 seconds left reads as 3, and 0 appears only once no time remains.
    const int seconds = static_cast<int>(std::ceil(playback_->RemainingSeconds()));
    remaining->text = "Ends in " + std::to_string(seconds) + " s";
}

void HouseAdOverlay::Skip()
{
    if (playback_)
        playback_->Skip(); // ends the card; HouseAds dismisses this overlay
}

void HouseAdOverlay::Detach()
{
    // Must come before ads_ is cleared, since OnDestroy reaches the service through it. A later
    // OnDestroy finds null and does nothing.
    OnDestroy();
    ads_ = nullptr;
    playback_ = nullptr;
}

void HouseAdOverlay::OnDestroy()
{
    // If another presenter has been set since, its registration is left alone.
    if (ads_ && ads_->Presenter() == this)
        ads_->SetPresenter(nullptr);
}

} // namespace engine
