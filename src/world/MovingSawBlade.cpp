/*
 * Moves a blade from node to node and can forecast that motion. Awake settles the list of nodes,
 * and Update and PredictPath both read the nodes' current positions through NodePositions and step
 * with the same Advance, so the forecast follows the rules of the real motion. The blade's
 * progress is held in pathIndex and direction, which Update changes and PredictPath copies.
 */
#include "world/MovingSawBlade.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shared/Tags.h"
#include "world/Motion.h"

#include <algorithm>

void MovingSawBlade::DescribeFields(engine::Fields& f)
{
    f("path", path);
    f("pathIndex", pathIndex);
    f("SPEED", SPEED);
    f("isPingPong", isPingPong);
    f("speedMultiplier", speedMultiplier);
}

void MovingSawBlade::Awake()
{
    engine::Transform* parent = transform().parent();
    if (path.empty() && parent)
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            if (engine::Transform& child = parent->GetChild(i);
                child.gameObject().CompareTag(Tags::SAW_BLADE_PATH_NODE))
                path.emplace_back(child.gameObject());
    if (path.empty()) {
        const engine::Scene* scene = gameObject().scene();
        engine::Log::Error("[MovingSawBlade] " + (scene ? scene->name() : std::string("no scene")) + ", object '" +
                           gameObject().name() + "': no path nodes; the blade stays where it is");
    }
}

std::vector<engine::Vector3> MovingSawBlade::NodePositions() const
{
    std::vector<engine::Vector3> nodes;
    nodes.reserve(path.size());
    // Nodes that no longer exist are left out, so the result can be shorter than path and its
    // indices can shift; Advance clamps the index for that reason.
    for (const auto& node : path)
        if (const engine::GameObject* o = node.get())
            nodes.push_back(o->transform().position());
    return nodes;
}

// Callers must pass at least one node: with none, the clamp and the modulo below would have no
// valid range.
void MovingSawBlade::Advance(engine::Vector3& at, int& index, int& dir, float distance,
                             const std::vector<engine::Vector3>& nodes, bool pingPong)
{
    const int count = static_cast<int>(nodes.size());
    index = std::clamp(index, 0, count - 1);
    at = Motion::MoveTowards(at, nodes[static_cast<std::size_t>(index)], distance);
    // Distance left over on arrival is dropped, not carried on toward the next node.
    if (!Motion::Approximately(at, nodes[static_cast<std::size_t>(index)]))
        return;
    index += dir;
    if (!pingPong) {
        // The remainder of a negative number is negative in C++, hence the added count: with 4
        // nodes, index -1 gives -1, then 3.
        index = ((index % count) + count) % count;
    } else if (index >= count) {
        // The end node becomes the target once more: with 3 nodes, index 2 goes to 3 and back to
        // 2, and the next step arrives at once and moves on to 1.
        dir = -1;
        index -= 1;
    } else if (index < 0) {
        dir = 1;
        index += 1;
    }
}

void MovingSawBlade::Update()
{
    const std::vector<engine::Vector3> nodes = NodePositions();
    if (nodes.empty())
        return;
    engine::Vector3 at = transform().position();
    Advance(at, pathIndex, direction, SPEED * speedMultiplier * engine().time().deltaTime(), nodes, isPingPong);
    transform().SetPosition(at);
}

std::vector<engine::Vector3> MovingSawBlade::PredictPath(float step, int count) const
{
    const std::vector<engine::Vector3> nodes = NodePositions();
    engine::Vector3 at = transform().position();
    std::vector<engine::Vector3> path;
    path.reserve(static_cast<std::size_t>(std::max(count, 0)));
    int index = pathIndex;
    int dir = direction;
    for (int i = 0; i < count; ++i) {
        path.push_back(at);
        if (!nodes.empty())
            Advance(at, index, dir, SPEED * speedMultiplier * step, nodes, isPingPong);
    }
    return path;
}
