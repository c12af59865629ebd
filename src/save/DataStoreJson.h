#pragma once

#include "save/DataStore.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The stored text of a record: one compact JSON object, members in the record's order, enums as
// numbers, level sets by name, integer keys as decimal strings, date-times in ISO form with
// their kind. Reading takes what it knows and ignores the rest, so older and newer files load.
class DataStoreJson {
public:
    // Why a text could not be read as a record; the message names the member at fault.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static std::string Write(const DataStore& record);
    // No record for the text "null". Throws FormatError for malformed JSON or a member of the
    // wrong type.
    static std::optional<DataStore> Read(std::string_view text);
    // A list in its stored form ({"itemIds":[...]}); no value for anything else.
    static std::optional<CosmeticItemList> ReadCosmeticItemList(std::string_view text);
};
