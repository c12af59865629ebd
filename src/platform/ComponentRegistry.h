#pragma once

#include "platform/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Maps the type names used in scene and template files to component types. Every module
// registers its components in one function (RegisterPhysicsComponents, ...) that the program and
// the tests call; nothing registers itself behind the linker's back.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T> void Register(const std::string& name)
    {
        Register(name, typeid(T), [] { return std::make_unique<T>(); });
    }
    void Register(const std::string& name, std::type_index type, Factory factory);

    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    // nullptr when the name is unknown.
    std::unique_ptr<Component> Create(const std::string& name) const;
    // The registered name, or the compiler's name for unregistered types.
    std::string NameOf(std::type_index type) const;

private:
    std::unordered_map<std::string, Factory> factories_; // looked up once per component built
    std::unordered_map<std::type_index, std::string> names_;
};

} // namespace engine
