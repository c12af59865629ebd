#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// Persistent key-value preferences: one flat JSON object (key to integer, float or string) in
// prefs.json in the data folder. Every change is written through at once, atomically, so a crash
// never leaves a half-written file.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    // A file that does not read is kept beside itself under this suffix before it is replaced.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

    Preferences() = default; // in memory only, until Open
    explicit Preferences(std::filesystem::path file) { Open(std::move(file)); }

    // Reads the file if it exists; a malformed file is logged, kept aside and treated as empty.
    void Open(std::filesystem::path file);
    const std::filesystem::path& File() const { return file_; }

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    std::optional<Value> Get(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool Save() const;

private:
    void Changed();
    void KeepUnreadableCopy(const std::string& text) const;

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
};

} // namespace engine
