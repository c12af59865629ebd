#include "services/LocalizationItem.h"

#include "platform/JsonText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

namespace {

struct Column {
    const char* member;
    const char* languageKey; // nullptr: the column every other key reads
    std::optional<std::string> LocalizationItem::*value;
};

// In the order the checks of a record report a bad member.
constexpr std::array<Column, 7> COLUMNS = {{{"en", nullptr, &LocalizationItem::en},
                                            {"eses", "es-ES", &LocalizationItem::eses},
                                            {"ptbr", "pt-BR", &LocalizationItem::ptbr},
                                            {"frfr", "fr-FR", &LocalizationItem::frfr},
                                            {"zhcn", "zh-CN", &LocalizationItem::zhcn},
                                            {"zhtw", "zh-TW", &LocalizationItem::zhtw},
                                            {"ko", "ko", &LocalizationItem::ko}}};

const Column& ColumnFor(const std::string& languageKey)
{
    for (const Column& c : COLUMNS)
        if (c.languageKey && languageKey == c.languageKey)
            return c;
    return COLUMNS[0];
}

constexpr unsigned ALL_COLUMNS = (1u << COLUMNS.size()) - 1;

// Reads {"items": [ {key, en, eses, ...}, ... ]} as it streams past, keeping only the columns
// asked for: the tables are read at every language change, and a tree of all seven languages
// would be built only to be thrown away. The faults are the ones a reader of the whole tree
// would report, in the same order: bad JSON first, then a missing list, then the first bad record.
class ItemReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit ItemReader(unsigned wantedColumns) : wanted_(wantedColumns) {}

    LocalizationData Finish()
    {
        if (!itemsIsList_)
            throw std::runtime_error("no \"items\" array");
        if (!fault_.empty())
            throw std::runtime_error(fault_);
        return std::move(data_);
    }

    bool null() override { return Scalar(Kind::Null, nullptr); }
    bool boolean(bool) override { return Scalar(Kind::Other, nullptr); }
    bool number_integer(number_integer_t) override { return Scalar(Kind::Other, nullptr); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(Kind::Other, nullptr); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(Kind::Other, nullptr); }
    bool string(string_t& s) override { return Scalar(Kind::String, &s); }
    bool binary(binary_t&) override { return Scalar(Kind::Other, nullptr); }

    bool start_object(std::size_t) override
    {
        Enter(Kind::Object);
        ++depth_;
        return true;
    }
    bool key(string_t& k) override
    {
        if (depth_ == 1)
            rootMember_ = k;
        else if (depth_ == 3)
            itemMember_ = k;
        return true;
    }
    bool end_object() override
    {
        --depth_;
        if (depth_ == 2)
            EndItem();
        return true;
    }
    bool start_array(std::size_t) override
    {
        Enter(Kind::Array);
        ++depth_;
        return true;
    }
    bool end_array() override
    {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        throw std::runtime_error(std::string("malformed JSON: ") + e.what());
    }

private:
    enum class Kind { Null, String, Object, Array, Other };

    // A value begins at the current depth: the root, a member of the root, a record of the list
    // or a member of a record. Anything deeper is skipped.
    void Enter(Kind kind)
    {
        if (depth_ == 0) {
            rootIsObject_ = kind == Kind::Object;
        } else if (depth_ == 1 && rootIsObject_ && rootMember_ == "items") {
            // The last "items" wins, as it would in a tree.
            itemsIsList_ = kind == Kind::Array;
            inItems_ = itemsIsList_;
            data_.items.clear();
            fault_.clear();
        } else if (depth_ == 2 && inItems_ && rootMember_ == "items") {
            if (kind != Kind::Object)
                Fault("an item is not an object");
            else
                BeginItem();
        } else if (depth_ == 3 && inItem_) {
            Member(kind, nullptr);
        }
    }

    bool Scalar(Kind kind, std::string* s)
    {
        if (depth_ == 3 && inItem_)
            Member(kind, s);
        else
            Enter(kind);
        return true;
    }

    void BeginItem()
    {
        inItem_ = true;
        item_ = LocalizationItem{};
        hasKey_ = false;
        badColumns_ = 0;
        keyIsBad_ = false;
    }

    void Member(Kind kind, std::string* s)
    {
        const bool text = kind == Kind::String;
        if (itemMember_ == "key") {
            keyIsBad_ = !text && kind != Kind::Null;
            hasKey_ = text;
            if (text)
                item_.key = std::move(*s);
            return;
        }
        for (std::size_t i = 0; i < COLUMNS.size(); ++i) {
            if (itemMember_ != COLUMNS[i].member)
                continue;
            const unsigned bit = 1u << i;
            badColumns_ = text || kind == Kind::Null ? badColumns_ & ~bit : badColumns_ | bit;
            if (wanted_ & bit)
                item_.*COLUMNS[i].value = text ? std::optional<std::string>(std::move(*s)) : std::nullopt;
            return;
        }
    }

    void EndItem()
    {
        if (!inItem_)
            return;
        inItem_ = false;
        if (keyIsBad_)
            return Fault("member \"key\" is not a string");
        if (!hasKey_)
            return Fault("an item has no \"key\"");
        for (std::size_t i = 0; i < COLUMNS.size(); ++i)
            if (badColumns_ & (1u << i))
                return Fault(std::string("member \"") + COLUMNS[i].member + "\" is not a string");
        data_.items.push_back(std::move(item_));
    }

    void Fault(std::string what)
    {
        if (fault_.empty())
            fault_ = std::move(what);
    }

    unsigned wanted_;
    int depth_ = 0;
    bool rootIsObject_ = false;
    bool itemsIsList_ = false;
    bool inItems_ = false;
    bool inItem_ = false;
    std::string rootMember_;
    std::string itemMember_;
    LocalizationData data_;
    LocalizationItem item_;
    bool hasKey_ = false;
    bool keyIsBad_ = false;
    unsigned badColumns_ = 0;
    std::string fault_;
};

LocalizationData Read(const std::string& text, unsigned wantedColumns)
{
    ItemReader reader(wantedColumns);
    if (engine::JsonText::TryStream(text, reader))
        return reader.Finish();
    // Not readable in one pass: the library reads it again from the start, and names the fault.
    ItemReader again(wantedColumns);
    nlohmann::json::sax_parse(text, &again);
    return again.Finish();
}

} // namespace

const std::optional<std::string>& LocalizationItem::GetValue(const std::string& languageKey) const
{
    return this->*ColumnFor(languageKey).value;
}

LocalizationData LocalizationData::Parse(const std::string& text) { return Read(text, ALL_COLUMNS); }

LocalizationData LocalizationData::ParseLanguage(const std::string& text, const std::string& languageKey)
{
    const Column& column = ColumnFor(languageKey);
    return Read(text, 1u << static_cast<unsigned>(&column - COLUMNS.data()));
}
