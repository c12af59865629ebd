#include "platform/SceneFile.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/LoadError.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

using nlohmann::json;

struct PendingRef {
    Fields::RefSlot slot;
    std::string id;
    std::string where;
};

// Reads one component's (or nested record's) members into its declared fields.
class JsonFieldReader final : public Fields {
public:
    JsonFieldReader(const json& object, std::string where, std::vector<PendingRef>& refs)
        : object_(object), where_(std::move(where)), refs_(refs)
    {}

    void Value(const char* name, const ValueSlot& slot) override
    {
        const json* v = Take(name);
        if (!v)
            return;
        try {
            slot.read(slot.ptr, *v);
        } catch (const std::exception& e) {
            Fail(name, std::string("bad value ") + v->dump() + ": " + e.what());
        }
    }

    void Reference(const char* name, const RefSlot& slot) override
    {
        if (const json* v = Take(name))
            AddRef(name, slot, *v);
    }

    void RequiredReference(const char* name, const RefSlot& slot) override
    {
        const json* v = Take(name);
        if (!v || v->is_null())
            Fail(name, "required, and missing");
        AddRef(name, slot, *v);
    }

    void ReferenceList(const char* name, const RefListSlot& slot) override
    {
        const json* v = Take(name);
        if (!v)
            return;
        if (!v->is_array())
            Fail(name, "expected a list of references");
        slot.resize(slot.vec, v->size());
        for (std::size_t i = 0; i < v->size(); ++i)
            AddRef(name, slot.at(slot.vec, i), (*v)[i]);
    }

    void Nested(const char* name, const NestedSlot& slot) override
    {
        const json* v = Take(name);
        if (!v)
            return;
        if (!v->is_object())
            Fail(name, "expected an object");
        JsonFieldReader inner(*v, where_ + "." + name, refs_);
        slot.describe(slot.ptr, inner);
        inner.CheckAllUsed();
    }

    void NestedList(const char* name, const NestedListSlot& slot) override
    {
        const json* v = Take(name);
        if (!v)
            return;
        if (!v->is_array())
            Fail(name, "expected a list of objects");
        slot.resize(slot.vec, v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_object())
                Fail(name, "expected a list of objects");
            JsonFieldReader inner((*v)[i], where_ + "." + name + "[" + std::to_string(i) + "]", refs_);
            NestedSlot e = slot.at(slot.vec, i);
            e.describe(e.ptr, inner);
            inner.CheckAllUsed();
        }
    }

    void Ignore(const char* name) { Take(name); }

    void CheckAllUsed() const
    {
        // Every name taken is a distinct member of the object: all are used when the counts match.
        if (used_.size() == object_.size())
            return;
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!Used(it.key().c_str()))
                throw LoadError(where_ + ": unknown field '" + it.key() + "'");
    }

private:
    const json* Take(const char* name)
    {
        auto it = object_.find(std::string_view(name));
        if (it == object_.end())
            return nullptr;
        if (!Used(name))
            used_.push_back(name);
        return &*it;
    }

    bool Used(const char* name) const
    {
        return std::any_of(used_.begin(), used_.end(), [&](const char* u) { return std::strcmp(u, name) == 0; });
    }

    void AddRef(const char* name, const RefSlot& slot, const json& v)
    {
        if (v.is_null()) {
            *slot.id = {};
            return;
        }
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string() || v.size() != 1)
            Fail(name, "expected {\"ref\": \"id\"} or null, got " + v.dump());
        refs_.push_back({slot, v["ref"].get<std::string>(), where_ + " field '" + name + "'"});
    }

    [[noreturn]] void Fail(const char* name, const std::string& what) const
    {
        throw LoadError(where_ + " field '" + name + "': " + what);
    }

    const json& object_;
    std::string where_;
    std::vector<PendingRef>& refs_;
    std::vector<const char*> used_; // the declared names found in the object, each once
};

class Builder {
public:
    Builder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    GameObject& BuildObject(const json& entry, const std::string& where, Scene* scene, GameObject* parent)
    {
        if (!entry.is_object())
            throw LoadError(where + ": expected an object");
        GameObject* made = nullptr;
        if (auto t = entry.find("template"); t != entry.end()) {
            if (!t->is_string())
                throw LoadError(where + ": 'template' must be a path");
            GameObject* original = engine_.resources().LoadTemplate(t->get<std::string>());
            if (!original)
                throw LoadError(where + ": no template '" + t->get<std::string>() + "'");
            // Built as a template first, so its hooks wait for the whole file.
            made = &engine_.world().Instantiate(*original, nullptr, parent ? &parent->transform() : nullptr);
            if (!parent)
                roots_.push_back(made);
            if (auto o = entry.find("overrides"); o != entry.end())
                ApplyOverrides(*o, where, *made);
        } else {
            if (entry.contains("overrides"))
                throw LoadError(where + ": 'overrides' belongs to an entry with a 'template'");
            made = &engine_.world().Create(entry.value("name", std::string("GameObject")), nullptr, parent);
            if (!parent)
                roots_.push_back(made);
        }
        GameObject& o = *made;
        static const std::set<std::string> known = {
            "name",  "id",         "tag",      "layer",    "active",    "position",       "rotation",
            "scale", "components", "children", "template", "overrides", "developmentOnly"};
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!known.count(it.key()))
                throw LoadError(where + ": unknown member '" + it.key() + "'");
        try {
            if (auto v = entry.find("name"); v != entry.end())
                o.SetName(v->get<std::string>());
            if (auto v = entry.find("tag"); v != entry.end())
                o.SetTag(v->get<std::string>());
            if (auto v = entry.find("layer"); v != entry.end())
                o.SetLayer(v->get<int>());
            if (auto v = entry.find("position"); v != entry.end())
                o.transform().SetLocalPosition(v->get<Vector3>());
            if (auto v = entry.find("rotation"); v != entry.end())
                o.transform().SetLocalEulerAngles(v->get<Vector3>());
            if (auto v = entry.find("scale"); v != entry.end())
                o.transform().SetLocalScale(v->get<Vector3>());
            if (auto v = entry.find("active"); v != entry.end())
                activeFlags_.push_back({&o, v->get<bool>()});
        } catch (const json::exception& e) {
            throw LoadError(where + ": " + e.what());
        }
        if (auto v = entry.find("id"); v != entry.end()) {
            if (!v->is_string())
                throw LoadError(where + ": 'id' must be a string");
            if (!ids_.emplace(v->get<std::string>(), &o).second)
                throw LoadError(where + ": id '" + v->get<std::string>() + "' used twice");
        }
        if (auto comps = entry.find("components"); comps != entry.end()) {
            if (!comps->is_array())
                throw LoadError(where + ": 'components' must be a list");
            for (std::size_t i = 0; i < comps->size(); ++i)
                BuildComponent((*comps)[i], where + " > components[" + std::to_string(i) + "]", o);
        }
        if (auto kids = entry.find("children"); kids != entry.end()) {
            if (!kids->is_array())
                throw LoadError(where + ": 'children' must be a list");
            for (std::size_t i = 0; i < kids->size(); ++i) {
                const json& k = (*kids)[i];
                const std::string at = where + " > children[" + std::to_string(i) + "] '" + k.value("name", "") + "'";
                if (Wanted(k, at))
                    BuildObject(k, at, scene, &o);
            }
        }
        return o;
    }

    // Developers' tools are left out of every other build before they cost a parse or a build.
    bool Wanted(const json& entry, const std::string& where) const
    {
        if (!entry.is_object())
            return true;
        auto d = entry.find("developmentOnly");
        if (d == entry.end())
            return true;
        if (!d->is_boolean())
            throw LoadError(where + " field 'developmentOnly': expected true or false");
        return !d->get<bool>() || engine_.config().developmentBuild;
    }

    // An entry copying a template may set fields of the copy's root components, as
    // {"overrides": {"RectTransform": {"anchoredPosition": [0, 120]}}}: a list of like objects is
    // then one template and a few values each, not a copy of every object.
    void ApplyOverrides(const json& overrides, const std::string& where, GameObject& o)
    {
        if (!overrides.is_object())
            throw LoadError(where + ": 'overrides' must map component types to their fields");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string at = where + " > overrides (" + it.key() + ")";
            if (!it->is_object())
                throw LoadError(at + ": expected an object of fields");
            Component* target = nullptr;
            for (Component* c : o.GetComponents<Component>())
                if (engine_.components().NameOf(typeid(*c)) == it.key()) {
                    target = c;
                    break;
                }
            if (!target)
                throw LoadError(at + ": the template's root has no such component");
            JsonFieldReader reader(*it, at, refs_);
            target->DescribeFields(reader);
            reader.CheckAllUsed();
        }
    }

    void BuildComponent(const json& entry, const std::string& where, GameObject& o)
    {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw LoadError(where + ": a component needs a \"type\"");
        const std::string type = entry["type"].get<std::string>();
        std::unique_ptr<Component> c = engine_.components().Create(type);
        if (!c)
            throw LoadError(where + ": unknown component type '" + type + "'");
        JsonFieldReader reader(entry, where + " (" + type + ")", refs_);
        reader.Ignore("type");
        bool enabled = true;
        if (auto e = entry.find("enabled"); e != entry.end()) {
            reader.Ignore("enabled");
            if (!e->is_boolean())
                throw LoadError(where + " (" + type + ") field 'enabled': expected true or false");
            enabled = e->get<bool>();
        }
        c->DescribeFields(reader);
        reader.CheckAllUsed();
        c->SetEnabled(enabled);
        o.AddComponent(std::move(c)); // a template: no hooks yet
    }

    void BindReferences()
    {
        for (const PendingRef& r : refs_) {
            auto it = ids_.find(r.id);
            if (it == ids_.end())
                throw LoadError(file_ + ": " + r.where + ": no object with id '" + r.id + "'");
            if (!r.slot.bind(*r.slot.id, it->second))
                throw LoadError(file_ + ": " + r.where + ": object '" + r.id + "' has no component of that type");
        }
    }

    void ApplyActiveFlags()
    {
        for (auto& [o, active] : activeFlags_)
            o->SetActive(active);
    }

    std::vector<GameObject*> roots_;

private:
    Engine& engine_;
    std::string file_;
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<PendingRef> refs_;
    std::vector<std::pair<GameObject*, bool>> activeFlags_;
};

const json& ObjectList(const json& doc, const std::string& file)
{
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw LoadError(file + ": expected {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects")
            throw LoadError(file + ": unknown member '" + it.key() + "'");
    return doc["objects"];
}

std::string Label(const json& list, std::size_t i)
{
    const json& e = list[i];
    std::string name = e.is_object() ? e.value("name", e.value("template", std::string())) : std::string();
    return "objects[" + std::to_string(i) + "] '" + name + "'";
}

// Builds everything as templates, then frees it all if anything was wrong: a bad file must
// not leave half a scene behind.
template <typename F> void Guarded(Engine& engine, Builder& b, F&& build)
{
    try {
        build();
        b.BindReferences();
    } catch (...) {
        for (GameObject* r : b.roots_)
            engine.world().DestroyImmediate(*r);
        throw;
    }
}

} // namespace

std::vector<GameObject*> SceneFile::BuildScene(const json& doc, const std::string& file, Engine& engine, Scene& scene)
{
    const json& list = ObjectList(doc, file);
    Builder b(engine, file);
    Guarded(engine, b, [&] {
        for (std::size_t i = 0; i < list.size(); ++i) {
            try {
                if (b.Wanted(list[i], Label(list, i)))
                    b.BuildObject(list[i], Label(list, i), &scene, nullptr);
            } catch (const LoadError& e) {
                throw LoadError(file + ": " + e.what());
            }
        }
    });
    b.ApplyActiveFlags();
    for (GameObject* r : b.roots_)
        engine.world().PlaceTemplateInScene(*r, scene);
    return b.roots_;
}

const json* SceneFile::TemplateRoot(const json& doc)
{
    if (!doc.is_object())
        return nullptr;
    auto list = doc.find("objects");
    if (list == doc.end())
        return &doc;
    return list->is_array() && list->size() == 1 ? &(*list)[0] : nullptr;
}

void SceneFile::ReadComponentFields(const json& entry, const std::string& where, Component& into)
{
    std::vector<PendingRef> refs;
    JsonFieldReader reader(entry, where, refs);
    reader.Ignore("type");
    reader.Ignore("enabled");
    into.DescribeFields(reader);
    reader.CheckAllUsed();
    if (!refs.empty())
        throw LoadError(refs.front().where + ": a reference cannot be read outside its file");
}

GameObject* SceneFile::BuildTemplate(const json& doc, const std::string& file, Engine& engine)
{
    const json* entry = &doc;
    if (doc.is_object() && doc.contains("objects")) {
        const json& list = ObjectList(doc, file);
        if (list.size() != 1)
            throw LoadError(file + ": a template holds exactly one root object");
        entry = &list[0];
    }
    Builder b(engine, file);
    Guarded(engine, b, [&] {
        try {
            std::string quotedName = "'";
            quotedName += entry->value("name", std::string());
            quotedName += "'";
            b.BuildObject(*entry, quotedName, nullptr, nullptr);
        } catch (const LoadError& e) {
            throw LoadError(file + ": " + e.what());
        }
    });
    b.ApplyActiveFlags();
    return b.roots_.front();
}

} // namespace engine
