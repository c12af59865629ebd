#pragma once

#include <string_view>

namespace engine {

// Whether bytes are text the game can show or parse: valid UTF-8 and no NUL bytes.
bool IsText(std::string_view bytes);

} // namespace engine
