#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tallowby::Missions {

// A malformed mission pool asset; the message names the file and the field.
class MissionAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename E> struct EnumName {
    std::string_view name;
    E value;
};

// One JSON object of a mission pool asset, read field by field. Absent fields keep the value the
// caller already holds (the authored default). Every failure throws a MissionAssetError naming the
// file and the field's path; fields nobody asked for are reported too, so a typo never passes
// unnoticed.
class MissionAssetNode {
public:
    MissionAssetNode(const nlohmann::json& value, std::string file, std::string path);

    bool Has(std::string_view field) const;

    void Read(std::string_view field, int& out);
    void Read(std::string_view field, float& out);
    void Read(std::string_view field, bool& out);
    void Read(std::string_view field, std::string& out);
    void Read(std::string_view field, std::vector<int>& out);

    template <typename E, std::size_t N>
    void ReadEnum(std::string_view field, E& out, std::span<const EnumName<E>, N> names)
    {
        if (const nlohmann::json* v = Take(field))
            out = ParseEnum(FieldPath(field), *v, std::span<const EnumName<E>>(names));
    }

    template <typename E, std::size_t N>
    void ReadEnumList(std::string_view field, std::vector<E>& out, std::span<const EnumName<E>, N> names)
    {
        out.clear();
        for (std::size_t i = 0; const nlohmann::json* v : TakeArray(field)) {
            out.push_back(
                ParseEnum(FieldPath(field) + "[" + std::to_string(i) + "]", *v, std::span<const EnumName<E>>(names)));
            ++i;
        }
    }

    // A nested object; empty when the field is absent.
    std::optional<MissionAssetNode> Object(std::string_view field);
    // The objects of an array field; empty when the field is absent.
    std::vector<MissionAssetNode> ObjectArray(std::string_view field);

    // Throws if the object holds a field that none of the reads above consumed.
    void ExpectNoOtherFields() const;

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

    const std::string& File() const { return file; }
    const std::string& Path() const { return path; }

private:
    const nlohmann::json* Take(std::string_view field);
    std::vector<const nlohmann::json*> TakeArray(std::string_view field);
    std::string FieldPath(std::string_view field) const;
    [[noreturn]] void FailAt(const std::string& fieldPath, std::string_view problem) const;

    template <typename E>
    E ParseEnum(const std::string& fieldPath, const nlohmann::json& v, std::span<const EnumName<E>> names) const
    {
        const std::string text = EnumText(fieldPath, v);
        for (const EnumName<E>& n : names)
            if (n.name == text)
                return n.value;
        std::string known;
        for (const EnumName<E>& n : names)
            known += (known.empty() ? "" : ", ") + std::string(n.name);
        FailAt(fieldPath, "unknown value \"" + text + "\" (expected one of " + known + ")");
    }
    std::string EnumText(const std::string& fieldPath, const nlohmann::json& v) const;

    const nlohmann::json* value;
    std::string file;
    std::string path;
    std::vector<std::string> consumed;
};

} // namespace Tallowby::Missions
