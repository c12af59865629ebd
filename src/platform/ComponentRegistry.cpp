/*
 * Keeps two maps that Register fills together: Create goes from name to factory, NameOf from type
 * back to name. Registering a name or type again replaces its earlier entry.
 */
#include "platform/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::Register(const std::string& name, std::type_index type, Factory factory)
{
    factories_[name] = std::move(factory);
    names_[type] = name;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const
{
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::string ComponentRegistry::NameOf(std::type_index type) const
{
    auto it = names_.find(type);
    return it == names_.end() ? type.name() : it->second;
}

} // namespace engine
