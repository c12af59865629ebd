#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace engine {
class Text;
}
class GameController;

// The title painted on the shaft gives way to play: the game's name and the mode fade as the run
// goes live, the launch hint under them at the run's first launch, so that nothing of the title
// lies over the shaft while the ninja climbs it or shows through a result screen. The title is
// built anew with the title scene; until then a replay of the same scene keeps it gone. Behind
// the story's pages and the home screen's panels it is not drawn at all.
class TitleFade : public engine::ComponentOf<TitleFade> {
public:
    static constexpr float FADE_SECONDS = 0.4f;

    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> modeText;
    engine::Handle<engine::Text> hintText;
    void DescribeFields(engine::Fields& f) override;

    void Start() override;
    void Update() override;

private:
    void FadeOut(engine::Handle<engine::Text>& label);
    void ShowOnlyWhereItBelongs();
    bool FirstLaunchMade() const;

    engine::Handle<GameController> game_;
    engine::Event<>::Subscription startedSubscription_;
};
