#pragma once

#include "platform/Component.h"

// The root of the interface that outlives every scene load.
class UIManager : public engine::ComponentOf<UIManager> {
public:
    void Awake() override;
};
