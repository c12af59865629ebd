#pragma once

#include "services/LocalizedText.h"

// The same as LocalizedText for a rich-text label (bold, colour and size tags in the text);
// screens that cannot show rich text in a language hide or swap these.
class LocalizedTextMesh : public engine::ComponentOf<LocalizedTextMesh, LocalizedText> {};
