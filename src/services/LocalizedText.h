#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <string>

namespace engine {
class Text;
}

// A label whose text is the current language's text for `key`, kept up to date across language
// changes. The label is the Text on the same object unless `textField` names another.
class LocalizedText : public engine::ComponentOf<LocalizedText> {
public:
    std::string key;
    engine::Handle<engine::Text> textField;

    void DescribeFields(engine::Fields& f) override;
    // First frame: finds the label, follows language changes and shows the text once.
    void Start() override;

    // Changes the key and shows its text at once (also before the first frame).
    void SetKey(const std::string& newKey);
    const std::string& Key() const { return key; }
    void Refresh();

private:
    engine::Text* Label();

    // Cut when the label is destroyed, so a dead label is never called.
    engine::Event<>::Subscription languageSubscription;
};
