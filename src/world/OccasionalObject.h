#pragma once

#include "platform/Component.h"

// Makes a piece of a chunk optional: at its first frame it stays only if a percent roll keeps it.
class OccasionalObject : public engine::ComponentOf<OccasionalObject> {
public:
    int chanceToExist = 100;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
};
