#pragma once

#include <string_view>

// The front end's states, as the panels on screen show them; the exit summary's "screen" field
// names the last one, so scripted sessions can check where a player ended up.
enum class FrontEndScreen {
    Home,
    LevelSetChoice,
    LevelPage,
    FadingToLevel,
    LoadingLevel,
    InRun,
    Paused,
    LevelComplete,
    LevelFailed,
    EndlessGameOver,
    Returning,
    Overlay,
};

constexpr std::string_view FrontEndScreenName(FrontEndScreen s)
{
    switch (s) {
    case FrontEndScreen::Home: return "Home";
    case FrontEndScreen::LevelSetChoice: return "Level-set choice";
    case FrontEndScreen::LevelPage: return "Level page";
    case FrontEndScreen::FadingToLevel: return "Fading out to a level";
    case FrontEndScreen::LoadingLevel: return "Loading a level";
    case FrontEndScreen::InRun: return "In run";
    case FrontEndScreen::Paused: return "Paused";
    case FrontEndScreen::LevelComplete: return "Level complete";
    case FrontEndScreen::LevelFailed: return "Level failed";
    case FrontEndScreen::EndlessGameOver: return "Endless game over";
    case FrontEndScreen::Returning: return "Returning";
    case FrontEndScreen::Overlay: return "Overlay";
    }
    return "Home";
}
