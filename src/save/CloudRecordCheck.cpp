/*
 * Puts a cloud text through tests that go from cheap to costly: empty, too large, not a JSON
 * object, wrong version, not decodable. The first one that fails supplies the Refusal. Read uses
 * Check as its gate and then decodes the accepted text again to get the record.
 */
#include "save/CloudRecordCheck.h"

#include "save/DataStoreJson.h"

#include <nlohmann/json.hpp>

namespace {

// Every record the game has written carries its format version, whatever else it holds.
constexpr const char* VERSION_MEMBER = "SaveSystemVersion";

} // namespace

std::optional<CloudRecordCheck::Refusal> CloudRecordCheck::Check(std::string_view text)
{
    if (text.empty())
        return Refusal{"No Data yet", "cloud_load_no_data"};
    if (text.size() > MAX_RECORD_BYTES)
        return Refusal{"Cloud data is " + std::to_string(text.size()) + " bytes, too large to be a save",
                       "cloud_load_unreadable"};
    // The false turns parse exceptions off; malformed text comes back as a discarded value.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return Refusal{"Cloud data is not a save of this game", "cloud_load_unreadable"};
    const auto version = document.find(VERSION_MEMBER);
    if (version == document.end() || !version->is_number_integer())
        return Refusal{"Cloud data is not a save of this game", "cloud_load_unreadable"};
    // A default DataStore carries this build's version, 2, so a record marked 3 is refused here.
    if (version->get<std::int64_t>() > DataStore{}.SaveSystemVersion)
        return Refusal{"Cloud save comes from a newer version of the game (save version " +
                           std::to_string(version->get<std::int64_t>()) + ")",
                       "cloud_load_newer_version"};
    try {
        // The decoded record is dropped. This pass finds members of a wrong type or range, so Read
        // does not meet a FormatError afterwards.
        if (!DataStoreJson::Read(text))
            return Refusal{"Cloud data is not a save of this game", "cloud_load_unreadable"};
    } catch (const DataStoreJson::FormatError& e) {
        return Refusal{std::string("Cloud save could not be read: ") + e.what(), "cloud_load_unreadable"};
    }
    return std::nullopt;
}

std::optional<DataStore> CloudRecordCheck::Read(std::string_view text)
{
    if (Check(text))
        return std::nullopt;
    return DataStoreJson::Read(text);
}
