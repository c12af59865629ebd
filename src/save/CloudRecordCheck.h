#pragma once

#include "save/DataStore.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whether a text that came from a cloud can stand in for the player's record. A cloud copy may
// have been cut short by a sync tool, replaced by something else, or written by a newer game;
// none of these may replace a good record, so each is refused with the reason and the alert that
// tells the player.
struct CloudRecordCheck {
    // Far above any real record (a few kilobytes), far below what would hurt to read.
    static constexpr std::size_t MAX_RECORD_BYTES = 4 * 1024 * 1024;

    struct Refusal {
        std::string message;  // for the log and the back end's failure answer
        std::string alertKey; // what the player is told
    };

    // Nothing when `text` is a record of this game that can be loaded.
    static std::optional<Refusal> Check(std::string_view text);
    // The record in `text`, or nothing when Check refuses it.
    static std::optional<DataStore> Read(std::string_view text);
};
