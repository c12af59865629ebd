#include "platform/Preferences.h"

#include "platform/FileIO.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

void Preferences::Open(std::filesystem::path file)
{
    file_ = std::move(file);
    values_.clear();
    auto text = FileIO::ReadFile(file_);
    if (!text)
        return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("[Preferences] " + file_.string() + " is not a JSON object; starting empty");
        return;
    }
    for (auto& [key, v] : json.items()) {
        if (v.is_number_integer())
            values_[key] = v.get<int>();
        else if (v.is_number_float())
            values_[key] = v.get<float>();
        else if (v.is_string())
            values_[key] = v.get<std::string>();
        else
            Log::Warning("[Preferences] ignoring " + key + ": not an integer, float or string");
    }
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key)
{
    if (values_.erase(key))
        Changed();
}

void Preferences::DeleteAll()
{
    values_.clear();
    Changed();
}

std::optional<Preferences::Value> Preferences::Get(const std::string& key) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

int Preferences::GetInt(const std::string& key, int fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (auto* i = std::get_if<int>(&it->second))
        return *i;
    return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (auto* f = std::get_if<float>(&it->second))
        return *f;
    return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (auto* s = std::get_if<std::string>(&it->second))
        return *s;
    return fallback;
}

void Preferences::SetInt(const std::string& key, int value)
{
    values_[key] = value;
    Changed();
}

void Preferences::SetFloat(const std::string& key, float value)
{
    values_[key] = value;
    Changed();
}

void Preferences::SetString(const std::string& key, const std::string& value)
{
    values_[key] = value;
    Changed();
}

void Preferences::Changed()
{
    if (!file_.empty())
        Save();
}

bool Preferences::Save() const
{
    if (file_.empty())
        return true;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, v] : values_)
        std::visit([&json, &k = key](const auto& x) { json[k] = x; }, v);
    return FileIO::WriteFileAtomic(file_, json.dump());
}

} // namespace engine
