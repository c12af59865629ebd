#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file (scene, template, asset) that cannot be used. The message names the file and
// what is wrong with it, e.g. "Scenes/Sandbox.json: objects[2] 'Crate' > components[0]
// (BoxCollider2D): unknown field 'sise'".
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
