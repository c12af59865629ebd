/*
 * Keeps settings in memory under string keys, each an int, float or string, and mirrors them to
 * one JSON file. Open replaces the values with those in the file. Setters and deletes then go
 * through Changed, which rewrites the whole file straight away, so no separate flush is needed.
 * The typed getters return the fallback both for a missing key and for a value of another type.
 */
#include "platform/Preferences.h"

#include "platform/FileIO.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {

namespace {

std::optional<Preferences::Value> StoredValue(const nlohmann::json& v)
{
    // Only what the setters can store: a wider number would come back cut to another value.
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned, because a huge one could turn negative if read
        // as signed. 3000000000 is above 2147483647 and is refused.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                                   : !std::in_range<int>(v.get<std::int64_t>()))
            return std::nullopt;
        return v.get<int>();
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Written as a negated test so that NaN fails as well; 1e39 is beyond the float range and
        // is refused.
        if (!(std::abs(d) <= double(std::numeric_limits<float>::max())))
            return std::nullopt;
        return static_cast<float>(d);
    }
    if (v.is_string())
        return v.get<std::string>();
    // Booleans, null, arrays and objects end up here.
    return std::nullopt;
}

} // namespace

void Preferences::Open(std::filesystem::path file)
{
    file_ = std::move(file);
    // Cleared before reading, so a file that cannot be read leaves no values from an earlier one.
    values_.clear();
    auto text = FileIO::ReadFile(file_);
    if (!text)
        return;
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("[Preferences] " + file_.string() + " is not a JSON object; starting empty");
        KeepUnreadableCopy(*text);
        return;
    }
    for (auto& [key, v] : json.items()) {
        // A refused entry does not enter values_, so the next save leaves it out of the file.
        if (auto value = StoredValue(v))
            values_[key] = std::move(*value);
        else
            Log::Warning("[Preferences] ignoring " + key + ": not an integer, float or string of the stored range");
    }
}

void Preferences::KeepUnreadableCopy(const std::string& text) const
{
    // The next setting written replaces the file; what it held (a language, a first version's
    // data) stays beside it for a person to look at.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return;
    auto copy = file_;
    // += extends the file name itself, where /= would add a path component.
    copy += UNREADABLE_SUFFIX;
    if (FileIO::WriteFileAtomic(copy, text))
        Log::Warning("[Preferences] Unreadable preferences kept as " + copy.filename().string());
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key)
{
    // erase returns how many entries went, so deleting an unknown key causes no write.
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
    // No conversion between types: a value stored as a float gives the fallback here.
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
    // Replaces any earlier value under the key, whatever its type.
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
    // Before Open has given a path, changes stay in memory only.
    if (!file_.empty())
        Save();
}

bool Preferences::Save() const
{
    if (file_.empty())
        return true;
    nlohmann::json json = nlohmann::json::object();
    // Each value is written as its own type. The library writes the float 2 as 2.0, so it is read
    // back as a float and not as an int.
    for (const auto& [key, v] : values_)
        std::visit([&json, &k = key](const auto& x) { json[k] = x; }, v);
    // dump throws on text that is not valid UTF-8, so keys and strings have to be.
    return FileIO::WriteFileAtomic(file_, json.dump());
}

} // namespace engine
