#include "services/LocalizationItem.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

const std::optional<std::string>& LocalizationItem::GetValue(const std::string& languageKey) const
{
    if (languageKey == "es-ES")
        return eses;
    if (languageKey == "pt-BR")
        return ptbr;
    if (languageKey == "fr-FR")
        return frfr;
    if (languageKey == "zh-CN")
        return zhcn;
    if (languageKey == "zh-TW")
        return zhtw;
    if (languageKey == "ko")
        return ko;
    return en;
}

namespace {

std::optional<std::string> Member(const nlohmann::json& record, const char* name)
{
    auto it = record.find(name);
    if (it == record.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::runtime_error(std::string("member \"") + name + "\" is not a string");
    return it->get<std::string>();
}

} // namespace

LocalizationData LocalizationData::Parse(const std::string& text)
{
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(std::string("malformed JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array())
        throw std::runtime_error("no \"items\" array");
    LocalizationData data;
    data.items.reserve(root["items"].size());
    for (const auto& record : root["items"]) {
        if (!record.is_object())
            throw std::runtime_error("an item is not an object");
        LocalizationItem item;
        auto key = Member(record, "key");
        if (!key)
            throw std::runtime_error("an item has no \"key\"");
        item.key = *key;
        item.en = Member(record, "en");
        item.eses = Member(record, "eses");
        item.ptbr = Member(record, "ptbr");
        item.frfr = Member(record, "frfr");
        item.zhcn = Member(record, "zhcn");
        item.zhtw = Member(record, "zhtw");
        item.ko = Member(record, "ko");
        data.items.push_back(std::move(item));
    }
    return data;
}
