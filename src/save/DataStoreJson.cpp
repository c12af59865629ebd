/*
 * Converts a DataStore to JSON text and back by sending different visitors over the same Members
 * lists. Writer passes each member to a ToJson overload and Reader passes each one it finds to a
 * FromJson overload; nested records, maps and lists recurse through these overloads. On the way
 * down, reading links Path objects into a chain, so Fail can name the exact spot in the
 * FormatError it throws. Record members missing from the text keep their defaults, and unknown
 * ones are ignored.
 */
#include "save/DataStoreJson.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <concepts>
#include <limits>

namespace {

using OrderedJson = nlohmann::ordered_json;
// Read in file order too: the current missions' order is their meaning.
using Json = nlohmann::ordered_json;

// The record's maps: std::map, and the current missions kept in the order they were drawn.
template <class M>
concept KeyedMap = requires(const M& m)
{
    typename M::key_type;
    // std::set has a key_type but no mapped_type, so this line keeps it out of the map overloads
    // and leaves it to its own.
    typename M::mapped_type;
    m.begin();
};

// The stored member order of every record, declared once for both writing and reading.
template <class V, class R>
requires std::same_as<std::remove_const_t<R>, LevelStats>
void Members(R& r, V&& v)
{
    // R is const when writing and plain when reading; the constraint strips the const so that one
    // list serves both. The strings are the stored names: after changing one, values in existing
    // files are no longer found and the member falls back to its default.
    v("LevelNumber", r.LevelNumber);
    v("HasBeenCompleted", r.HasBeenCompleted);
    v("HasReceivedReward", r.HasReceivedReward);
    v("DeathCount", r.DeathCount);
}

template <class V, class R>
requires std::same_as<std::remove_const_t<R>, CosmeticItemList>
void Members(R& r, V&& v) { v("itemIds", r.itemIds); }

template <class V, class R>
requires std::same_as<std::remove_const_t<R>, EquippableModList>
void Members(R& r, V&& v) { v("ModIds", r.ModIds); }

template <class V, class R>
requires std::same_as<std::remove_const_t<R>, Tallowby::Missions::MissionSaveData>
void Members(R& r, V&& v)
{
    v("MissionsCompleted", r.MissionsCompleted);
    v("MissionRewardsClaimed", r.MissionRewardsClaimed);
    v("MissionPoolCompletionCount", r.MissionPoolCompletionCount);
    v("MissionPoolName", r.MissionPoolName);
    v("MissionCompletionStatus", r.MissionCompletionStatus);
    v("CurrentMissions", r.CurrentMissions);
    v("HasSeenMissionTutorial", r.HasSeenMissionTutorial);
}

template <class V, class R>
requires std::same_as<std::remove_const_t<R>, DataStore>
void Members(R& r, V&& v)
{
    v("LastAppliedUpdateReleaseDate", r.LastAppliedUpdateReleaseDate);
    // Reader's WriteOnly does nothing, so a file's version does not replace the one in memory, and
    // a record that is loaded and saved again carries this build's number.
    v.WriteOnly("SaveSystemVersion", r.SaveSystemVersion);
    v("ClaimedFeatureRewards", r.ClaimedFeatureRewards);
    v("LevelRecords", r.LevelRecords);
    v("HighestLevelUnlocked", r.HighestLevelUnlocked);
    v("CurrencyBalance", r.CurrencyBalance);
    v("OwedCurrencyBalance", r.OwedCurrencyBalance);
    v("Highscore", r.Highscore);
    v("NextHintToShow", r.NextHintToShow);
    v("IsMuted", r.IsMuted);
    v("IsRecordingEnabled", r.IsRecordingEnabled);
    v("NumGamesPlayed", r.NumGamesPlayed);
    v("HasClaimedFacebookReward", r.HasClaimedFacebookReward);
    v("TimePlayedMS", r.TimePlayedMS);
    v("HasClaimedDailyRewardToday", r.HasClaimedDailyRewardToday);
    v("ConsecutiveLoginDays", r.ConsecutiveLoginDays);
    v("LastLoginDate", r.LastLoginDate);
    v("MissionSaveData", r.MissionSaveData);
    v("SavedAt", r.SavedAt);
    v("OwnedCosmeticItems", r.OwnedCosmeticItems);
    v("UnseenCosmeticItems", r.UnseenCosmeticItems);
    v("EquippedCosmeticItems", r.EquippedCosmeticItems);
    v("OwnedMods", r.OwnedMods);
    v("EquippedMods", r.EquippedMods);
}

// The operators have no bodies because the visitor is used just inside the requires expression
// below, which is not evaluated.
struct AnyVisitor {
    template <class T> void operator()(const char*, T&) const;
    template <class T> void WriteOnly(const char*, T&) const;
};

// A type counts as a record when a Members overload accepts it. That is what routes it to the
// record versions of ToJson and FromJson.
template <class R>
concept Record = requires(R& r)
{
    Members(r, AnyVisitor{});
};

// ---- Writing --------------------------------------------------------------------------------

OrderedJson ToJson(std::int32_t v) { return v; }
OrderedJson ToJson(std::int64_t v) { return v; }
OrderedJson ToJson(bool v) { return v; }
OrderedJson ToJson(const std::string& v) { return v; }
OrderedJson ToJson(ReleaseDate v) { return static_cast<std::int32_t>(v); }
OrderedJson ToJson(const DateTime& v) { return v.ToIsoString(); }

template <class T> OrderedJson ToJson(const std::vector<T>& list)
{
    // Starting from array() makes an empty list come out as [] and not as null. The items go to
    // the library's own conversion, not through ToJson, so T must be a type it can store by
    // itself.
    OrderedJson array = OrderedJson::array();
    for (const auto& item : list)
        array.push_back(static_cast<T>(item));
    return array;
}

OrderedJson ToJson(const std::set<std::string>& set)
{
    // A std::set iterates in sorted order, so equal sets give the same text.
    OrderedJson array = OrderedJson::array();
    for (const auto& item : set)
        array.push_back(item);
    return array;
}

// Declared ahead of its body because the map overload below calls it for values that are records,
// such as LevelStats.
template <Record R> OrderedJson ToJson(const R& record);

std::string KeyText(LevelSetIdentifier id)
{
    const char* name = LevelSetName(id);
    return name ? name : std::to_string(static_cast<int>(id));
}
std::string KeyText(std::int32_t key) { return std::to_string(key); }
const std::string& KeyText(const std::string& key) { return key; }

template <KeyedMap M> OrderedJson ToJson(const M& map)
{
    OrderedJson object = OrderedJson::object();
    // The ordered object appends, so keys keep the map's iteration order: sorted for a std::map,
    // as drawn for the current missions.
    for (const auto& [key, value] : map)
        object.emplace(KeyText(key), ToJson(value));
    return object;
}

struct Writer {
    OrderedJson& out;
    template <class T> void operator()(const char* name, const T& value) { out.emplace(name, ToJson(value)); }
    template <class T> void WriteOnly(const char* name, const T& value) { (*this)(name, value); }
};

template <Record R> OrderedJson ToJson(const R& record)
{
    OrderedJson object = OrderedJson::object();
    Members(record, Writer{object});
    return object;
}

// ---- Reading --------------------------------------------------------------------------------

// Where in the record a value sits, built only when an error has to name it.
struct Path {
    // Parent and name both refer to data owned by the calls further up, so a Path must not outlive
    // the call it was made for. In return, reading good input builds no path strings.
    const Path* parent = nullptr;
    std::string_view name;

    std::string Text() const
    {
        std::string head = parent ? parent->Text() : std::string();
        // The root has an empty name and adds no leading dot. A bad id in a list reads as
        // OwnedCosmeticItems.itemIds.[], without its index.
        if (head.empty())
            return std::string(name);
        return head + "." + std::string(name);
    }
};

[[noreturn]] void Fail(const Path& path, const std::string& why)
{
    throw DataStoreJson::FormatError("Error reading '" + path.Text() + "': " + why);
}

const char* TypeName(const Json& v) { return v.type_name(); }

std::int64_t IntegerIn(const Json& v, const Path& path, std::int64_t lo, std::int64_t hi)
{
    // The library marks non-negative integers it parses as unsigned and negative ones as signed,
    // and is_number_integer is true for both; hence the extra test.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        auto n = v.get<std::int64_t>();
        if (n >= lo && n <= hi)
            return n;
    } else if (v.is_number_unsigned()) {
        auto n = v.get<std::uint64_t>();
        // Compared as unsigned because 18446744073709551615 would turn into -1 in a signed type
        // and seem to fit. The lower bound needs no test, as both callers pass a negative one.
        if (n <= static_cast<std::uint64_t>(hi))
            return static_cast<std::int64_t>(n);
    } else if (v.is_number_float()) {
        // Integral values written by other tools as 5.0 still mean 5.
        double d = v.get<double>();
        if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi) &&
            d == static_cast<double>(static_cast<std::int64_t>(d)))
            return static_cast<std::int64_t>(d);
    } else {
        Fail(path, std::string("expected an integer, found ") + TypeName(v));
    }
    // Numbers that no branch accepted end here, including fractions: 5.5 becomes 5 when cast and
    // no longer equals itself.
    Fail(path, "number " + v.dump() + " out of range");
}

void FromJson(const Json& v, std::int32_t& out, const Path& path)
{
    out = static_cast<std::int32_t>(
        IntegerIn(v, path, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void FromJson(const Json& v, std::int64_t& out, const Path& path)
{
    out = IntegerIn(v, path, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

void FromJson(const Json& v, ReleaseDate& out, const Path& path)
{
    std::int32_t n = 0;
    // Going through the 32-bit overload applies its range check. The number is not compared with
    // the known dates, so an unfamiliar one does not fail the record.
    FromJson(v, n, path);
    out = static_cast<ReleaseDate>(n);
}

void FromJson(const Json& v, bool& out, const Path& path)
{
    // Null, 0 and 1 are refused here, whereas strings and lists accept null as empty.
    if (!v.is_boolean())
        Fail(path, std::string("expected true or false, found ") + TypeName(v));
    out = v.get<bool>();
}

void FromJson(const Json& v, std::string& out, const Path& path)
{
    if (v.is_null())
        out.clear();
    else if (v.is_string())
        out = v.get_ref<const std::string&>();
    else
        Fail(path, std::string("expected a string, found ") + TypeName(v));
}

void FromJson(const Json& v, DateTime& out, const Path& path)
{
    if (!v.is_string())
        Fail(path, std::string("expected a date-time string, found ") + TypeName(v));
    // Parser exceptions become a FormatError, which adds the path and leaves callers a single type
    // to catch.
    try {
        out = DateTime::ParseIso(v.get_ref<const std::string&>());
    } catch (const std::exception& e) {
        Fail(path, e.what());
    }
}

// Lists, maps and nested records stored as null read as empty ones.
bool IsAbsent(const Json& v, Json::value_t expected, const Path& path)
{
    if (v.is_null())
        return true;
    if (v.type() != expected)
        Fail(path, std::string("expected ") + (expected == Json::value_t::array ? "an array" : "an object") +
                       ", found " + TypeName(v));
    return false;
}

template <class T> void FromJson(const Json& v, std::vector<T>& out, const Path& path)
{
    out.clear();
    if (IsAbsent(v, Json::value_t::array, path))
        return;
    out.reserve(v.size());
    for (const auto& item : v) {
        T value{};
        FromJson(item, value, Path{&path, "[]"});
        out.push_back(value);
    }
}

// std::vector<bool> hands out proxies, so its items are read through a plain bool.
void FromJson(const Json& v, std::vector<bool>& out, const Path& path)
{
    out.clear();
    if (IsAbsent(v, Json::value_t::array, path))
        return;
    for (const auto& item : v) {
        bool value = false;
        FromJson(item, value, Path{&path, "[]"});
        out.push_back(value);
    }
}

void FromJson(const Json& v, std::set<std::string>& out, const Path& path)
{
    out.clear();
    if (IsAbsent(v, Json::value_t::array, path))
        return;
    for (const auto& item : v) {
        std::string value;
        FromJson(item, value, Path{&path, "[]"});
        // Repeated strings in the file collapse into one entry.
        out.insert(std::move(value));
    }
}

// In the KeyFrom overloads, false tells the map reader to skip the entry. This one throws on a bad
// key instead, which fails the whole record.
bool KeyFrom(const std::string& text, std::int32_t& key, const Path& path)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, key);
    // from_chars stops at the first character it cannot use: "12x" yields 12 with ptr at the x,
    // and the comparison with end refuses it.
    if (ec != std::errc() || ptr != end || text.empty())
        Fail(path, "key '" + text + "' is not a 32-bit integer");
    return true;
}

bool KeyFrom(const std::string& text, std::string& key, const Path&)
{
    key = text;
    return true;
}

bool KeyFrom(const std::string& text, LevelSetIdentifier& key, const Path& path)
{
    // A new level set has to be added to this list, or its name is taken for an unknown key and
    // its entries are dropped on reading.
    for (auto id : {LevelSetIdentifier::Classic, LevelSetIdentifier::Wastelands}) {
        if (text == LevelSetName(id)) {
            key = id;
            return true;
        }
    }
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // A key may also be the set's number, provided that number belongs to a set with a name.
    if (ec == std::errc() && ptr == end && !text.empty() && LevelSetName(static_cast<LevelSetIdentifier>(number))) {
        key = static_cast<LevelSetIdentifier>(number);
        return true;
    }
    // A set this version does not have (a newer file) must not cost the player the whole record.
    engine::Log::Warning("[DataStoreJson] Ignoring unknown level set '" + text + "' in " + path.Text());
    return false;
}

template <Record R> void FromJson(const Json& v, R& record, const Path& path);

template <KeyedMap M> void FromJson(const Json& v, M& out, const Path& path)
{
    using K = typename M::key_type;
    using T = typename M::mapped_type;
    out.clear();
    if (IsAbsent(v, Json::value_t::object, path))
        return;
    for (const auto& [keyText, item] : v.items()) {
        Path here{&path, keyText};
        K key{};
        if (!KeyFrom(keyText, key, here))
            continue;
        T value{};
        FromJson(item, value, here);
        // A set stored once by name and once by number arrives here twice under the same key; the
        // later entry in the file wins.
        out.insert_or_assign(key, std::move(value));
    }
}

struct Reader {
    const Json& in;
    const Path& path;
    template <class T> void operator()(const char* name, T& value)
    {
        // A missing member leaves `value` untouched, which is how files written before a member
        // existed still load.
        if (auto it = in.find(name); it != in.end())
            FromJson(*it, value, Path{&path, name});
    }
    template <class T> void WriteOnly(const char*, T&) {}
};

template <Record R> void FromJson(const Json& v, R& record, const Path& path)
{
    // Cleared first, so missing members or a null record give defaults and not leftovers from the
    // caller's object.
    record = R{};
    if (IsAbsent(v, Json::value_t::object, path))
        return;
    Members(record, Reader{v, path});
}

} // namespace

std::string DataStoreJson::Write(const DataStore& record)
{
    // The -1 selects compact output on one line. With replace, invalid UTF-8 in a string becomes a
    // replacement character; the default handler would throw and the record could not be written.
    return ToJson(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<DataStore> DataStoreJson::Read(std::string_view text)
{
    Json document;
    try {
        // Syntax errors are rethrown as FormatError, so callers need not know the JSON library's
        // exceptions.
        document = Json::parse(text);
    } catch (const Json::exception& e) {
        throw FormatError(e.what());
    }
    // A text of just null means no record and is not an error; other values that are not objects
    // throw below.
    if (document.is_null())
        return std::nullopt;
    Path root{};
    if (!document.is_object())
        Fail(root, std::string("a record must be a JSON object, found ") + TypeName(document));
    DataStore record;
    Members(record, Reader{document, root});
    return record;
}

std::optional<CosmeticItemList> DataStoreJson::ReadCosmeticItemList(std::string_view text)
{
    // Unlike Read, this reports bad syntax and bad content alike as nullopt. An object without
    // itemIds still succeeds and gives an empty list.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    try {
        CosmeticItemList list;
        FromJson(document, list, Path{});
        return list;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}
