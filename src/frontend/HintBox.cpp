/*
 * Sets the hint text from a position kept in the save record and then moves that position on, so
 * the cycle carries over between runs; in the three excluded languages it hides its own object
 * instead.
 */
#include "frontend/HintBox.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "save/DataManager.h"
#include "services/LocalizedTextMesh.h"

#include <string>

void HintBox::DescribeFields(engine::Fields& f) { f("localizedTextMesh", localizedTextMesh); }

void HintBox::ShowNextHint()
{
    SaveState& record = DataManager::instance().saveState;
    const std::string language = record.Language();
    if (language == "zh-CN" || language == "zh-TW" || language == "ko") {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const int n = record.NextHintToShow();
    if (LocalizedTextMesh* text = localizedTextMesh.get())
        text->SetKey("hint_text_" + std::to_string(n));
    // The position runs from 0 to 16: after 16 comes (16 + 1) % 17 = 0. It moves on even when
    // there is no text to set.
    record.SetNextHintToShow((n + 1) % TOTAL_NUMBER_OF_HINTS);
}
