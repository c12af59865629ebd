#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <string>

// A button in a template of its own (an overlay panel, a result card) that calls one of the front
// end's operations by name, as a button of the front end's own canvas does through its bound
// calls: {"type": "FrontEndButton", "method": "HideMissionUI"}.
class FrontEndButton : public engine::ComponentOf<FrontEndButton> {
public:
    std::string method;
    std::string argument;
    void DescribeFields(engine::Fields& f) override;
    void Start() override;

private:
    engine::Event<>::Subscription click_;
};
