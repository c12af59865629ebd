/*
 * Reads one JSON object of a mission asset with type checks and turns each failure into an error
 * that names file and field path. The readers go through Take, which finds a field and notes it as
 * consumed; ExpectNoOtherFields later compares that list with the object, so it must be called
 * after the last read. The JSON is pointed to, not copied, and has to outlive the node and its
 * child nodes.
 */
#include "missions/framework/MissionAssetNode.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tallowby::Missions {

MissionAssetNode::MissionAssetNode(const nlohmann::json& value, std::string file, std::string path)
    : value(&value), file(std::move(file)), path(std::move(path))
{
    // The member is named explicitly because the parameter of the same name has already been moved
    // from.
    if (!value.is_object())
        FailAt(this->path, "expected an object");
}

// Does not mark the field as consumed, so a field that is only tested here still counts as unknown
// in ExpectNoOtherFields.
bool MissionAssetNode::Has(std::string_view field) const { return value->contains(field); }

const nlohmann::json* MissionAssetNode::Take(std::string_view field)
{
    auto it = value->find(field);
    if (it == value->end())
        return nullptr;
    consumed.emplace_back(field);
    return &*it;
}

std::vector<const nlohmann::json*> MissionAssetNode::TakeArray(std::string_view field)
{
    // An absent field and an empty array give the same empty result.
    std::vector<const nlohmann::json*> items;
    const nlohmann::json* v = Take(field);
    if (v == nullptr)
        return items;
    if (!v->is_array())
        Fail(field, "expected an array");
    for (const nlohmann::json& item : *v)
        items.push_back(&item);
    return items;
}

void MissionAssetNode::Read(std::string_view field, int& out)
{
    const nlohmann::json* v = Take(field);
    if (v == nullptr)
        return;
    if (!v->is_number_integer())
        Fail(field, "expected an integer");
    // Read as 64 bits so the range can be tested before narrowing: 3000000000 fails here instead
    // of wrapping to a negative int.
    const auto n = v->get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        Fail(field, "integer out of range");
    out = static_cast<int>(n);
}

void MissionAssetNode::Read(std::string_view field, float& out)
{
    const nlohmann::json* v = Take(field);
    if (v == nullptr)
        return;
    if (!v->is_number())
        Fail(field, "expected a number");
    // Whole numbers are accepted too. The check is made on the double, so 1e300 is reported rather
    // than becoming an infinite float.
    const double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(field, "number out of range");
    out = static_cast<float>(d);
}

void MissionAssetNode::Read(std::string_view field, bool& out)
{
    const nlohmann::json* v = Take(field);
    if (v == nullptr)
        return;
    if (!v->is_boolean())
        Fail(field, "expected true or false");
    out = v->get<bool>();
}

void MissionAssetNode::Read(std::string_view field, std::string& out)
{
    const nlohmann::json* v = Take(field);
    if (v == nullptr)
        return;
    if (!v->is_string())
        Fail(field, "expected a string");
    out = v->get<std::string>();
}

void MissionAssetNode::Read(std::string_view field, std::vector<int>& out)
{
    // Emptied before the field is looked up, so an absent field leaves an empty list, unlike the
    // single-value reads, which keep the caller's value.
    out.clear();
    for (std::size_t i = 0; const nlohmann::json* v : TakeArray(field)) {
        if (!v->is_number_integer() || v->get<std::int64_t>() < std::numeric_limits<int>::min() ||
            v->get<std::int64_t>() > std::numeric_limits<int>::max())
            FailAt(FieldPath(field) + "[" + std::to_string(i) + "]", "expected an integer");
        out.push_back(static_cast<int>(v->get<std::int64_t>()));
        ++i;
    }
}

std::optional<MissionAssetNode> MissionAssetNode::Object(std::string_view field)
{
    const nlohmann::json* v = Take(field);
    if (v == nullptr)
        return std::nullopt;
    // The child keeps its own consumed list, so ExpectNoOtherFields has to be called on it
    // separately.
    return MissionAssetNode(*v, file, FieldPath(field));
}

std::vector<MissionAssetNode> MissionAssetNode::ObjectArray(std::string_view field)
{
    std::vector<MissionAssetNode> nodes;
    for (std::size_t i = 0; const nlohmann::json* v : TakeArray(field)) {
        nodes.emplace_back(*v, file, FieldPath(field) + "[" + std::to_string(i) + "]");
        ++i;
    }
    return nodes;
}

void MissionAssetNode::ExpectNoOtherFields() const
{
    // Fail throws, so only the first unknown field is reported.
    for (const auto& [name, unused] : value->items())
        if (std::find(consumed.begin(), consumed.end(), name) == consumed.end())
            Fail(name, "unknown field");
}

std::string MissionAssetNode::EnumText(const std::string& fieldPath, const nlohmann::json& v) const
{
    if (!v.is_string())
        FailAt(fieldPath, "expected a name");
    return v.get<std::string>();
}

std::string MissionAssetNode::FieldPath(std::string_view field) const
{
    // At the top level the path is empty and the field stands alone; under "Missions[3]" the field
    // "Rewards" becomes "Missions[3].Rewards".
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

void MissionAssetNode::Fail(std::string_view field, std::string_view problem) const
{
    FailAt(FieldPath(field), problem);
}

void MissionAssetNode::FailAt(const std::string& fieldPath, std::string_view problem) const
{
    throw MissionAssetError(file + ": " + (fieldPath.empty() ? std::string("(top level)") : fieldPath) + ": " +
                            std::string(problem));
}

} // namespace Tallowby::Missions
