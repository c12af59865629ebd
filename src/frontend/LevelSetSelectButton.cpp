/*
 * Dresses a button from the level set its identifier names and passes its click on to the scene
 * controller, which opens that set's level page.
 */
#include "frontend/LevelSetSelectButton.h"

#include "frontend/SceneController.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/LocalizedText.h"
#include "world/LevelSet.h"

void LevelSetSelectButton::DescribeFields(engine::Fields& f)
{
    f("levelSet", levelSet);
    f("buttonText", buttonText);
    f("buttonLogo", buttonLogo);
}

void LevelSetSelectButton::Start()
{
    // An identifier without a set leaves the text and logo as they were authored; the click is
    // subscribed all the same.
    if (const LevelSet* set = LevelSet::GetLevelSet(levelSet)) {
        if (LocalizedText* text = buttonText.get())
            text->SetKey(set->LocalizedNameKey());
        if (engine::Image* logo = buttonLogo.get())
            logo->sprite = engine::SpriteRef(set->Logo());
    }
    if (auto* button = GetComponent<engine::Button>())
        click_ = button->onClick.Subscribe([this] { LevelSelectButton(); });
}

void LevelSetSelectButton::LevelSelectButton()
{
    // The set is looked up again at the click, and without a controller or a set the click does
    // nothing.
    if (SceneController* front = SceneController::instance())
        if (const LevelSet* set = LevelSet::GetLevelSet(levelSet))
            front->LevelSelectButton(*set);
}
