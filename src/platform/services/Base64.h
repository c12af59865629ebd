#pragma once

#include "platform/services/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::Base64 {

std::string Encode(const Bytes& bytes);
// Standard alphabet with padding; anything else is refused.
std::optional<Bytes> Decode(std::string_view text);

} // namespace engine::Base64
