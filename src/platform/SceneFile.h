#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;

// Builds objects from the JSON form of scenes and templates:
//
//   {"objects": [ {"name": "Player", "id": "player", "tag": "Player", "layer": 8, "active": true,
//                  "position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],
//                  "components": [ {"type": "Rigidbody2D", "gravityScale": 2, "enabled": true} ],
//                  "children": [ ... ] },
//                {"template": "Enemies/Enemy", "name": "Guard", "position": [2, 3]} ]}
//
// A reference field holds {"ref": "some-id"} (null for none). An entry with "template" copies
// that template and applies the entry's name, tag, layer, active and transform values. Any
// unknown member, type or id is a LoadError naming the file and the place.
class SceneFile {
public:
    // The roots built into `scene`; they are active (hooks run) once all are built and bound.
    static std::vector<GameObject*> BuildScene(const nlohmann::json& doc, const std::string& file, Engine& engine,
                                               Scene& scene);
    // One root object (the file's only object, or the file itself being an object) as a template.
    static GameObject* BuildTemplate(const nlohmann::json& doc, const std::string& file, Engine& engine);
    // The root object's entry in such a file; nullptr when there is none.
    static const nlohmann::json* TemplateRoot(const nlohmann::json& doc);
    // Reads one component entry's fields into `into` as a build would, with the same faults;
    // references cannot be read this way (they name objects of a whole file).
    static void ReadComponentFields(const nlohmann::json& entry, const std::string& where, Component& into);
};

} // namespace engine
