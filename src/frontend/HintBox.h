#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

class LocalizedTextMesh;

// The hint on the endless game-over screen: the next of the seventeen each time, the place in the
// cycle kept with the record. The hints are written for Latin scripts and not shown in Chinese
// or Korean.
class HintBox : public engine::ComponentOf<HintBox> {
public:
    static constexpr int TOTAL_NUMBER_OF_HINTS = 17;

    engine::Handle<LocalizedTextMesh> localizedTextMesh;
    void DescribeFields(engine::Fields& f) override;

    void ShowNextHint();
};
