#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Task.h"

// Small components that give the button on their own object one job.

// Every click plays the menus' click sound.
class ButtonClick : public engine::ComponentOf<ButtonClick> {
public:
    void Start() override;

private:
    engine::Event<>::Subscription click_;
};

// The click quits the game (the frame loop stops and the record is saved, as on closing the window).
class QuitButton : public engine::ComponentOf<QuitButton> {
public:
    void Start() override;

private:
    engine::Event<>::Subscription click_;
};

// The click takes the player back to the home screen.
class ReturnToTitleButton : public engine::ComponentOf<ReturnToTitleButton> {
public:
    void Awake() override;

private:
    engine::Event<>::Subscription click_;
};

// Shown only while a rewarded ad is ready to pay for the skip; it keeps asking every few seconds,
// hidden or not, so it comes back as soon as an ad is.
class SkipLevelButton : public engine::ComponentOf<SkipLevelButton> {
public:
    static constexpr float CHECK_INTERVAL = 3.0f;
    void Start() override;

private:
    engine::Task KeepChecking();
    void Check();
};
