#pragma once

namespace testing_support {

// The seven languages the game ships, as the player's language preference names them.
inline constexpr const char* SHIPPED_LANGUAGES[] = {"en", "es-ES", "pt-BR", "fr-FR", "zh-CN", "zh-TW", "ko"};

} // namespace testing_support
