#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

class GameController;

// Until the menus exist: a tap on the home screen starts an endless run, and after a death the
// next tap starts another. With playOnStart the first run starts at once (--mode endless).
class RunStarter : public engine::ComponentOf<RunStarter> {
public:
    engine::Handle<GameController> gameController;
    bool playOnStart = false;

    void DescribeFields(engine::Fields& f) override;
    void Update() override;

private:
    bool started_ = false;
};
