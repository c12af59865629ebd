#pragma once

#include "platform/Event.h"
#include "platform/Handle.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
class PlayerController;

// What the autoplay bot's runs came to, for the exit summary: how many frames each finished run
// lasted (from its start to the death), what killed it and the longest time the character sat on
// a surface, so a change to the bot can be judged by more than the best score.
class BotRunLog {
public:
    explicit BotRunLog(engine::Engine& engine) : engine_(engine) {}

    // Called once a frame with the run's character (null between runs).
    void Watch(PlayerController* player);

    // Frames since the current run started; 0 between runs.
    int liveRunFrames() const { return liveFrames_; }

private:
    void OnDied();
    void WriteSummary();

    engine::Engine& engine_;
    engine::Handle<PlayerController> watched_;
    engine::Event<>::Subscription died_;
    int liveFrames_ = 0;
    int restFrames_ = 0;
    int longestRest_ = 0;
    std::vector<int> runFrames_;
    std::map<std::string, int> causes_;
};
