#pragma once

#include "platform/Event.h"
#include "platform/services/Bytes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One entry of the store: a key and its bytes, or no bytes when the key holds nothing.
struct KeyValueItem {
    std::string key;
    std::optional<Bytes> value;

    bool IsEmpty() const { return !value; }
};

// A cloud key-value store shared by the player's devices. Answers and notifications arrive on
// the frame thread.
class CloudKeyValueStore {
public:
    using ValueCallback = std::function<void(const KeyValueItem&)>;

    virtual ~CloudKeyValueStore() = default;

    // Asks for the key's value; the answer goes to `done` (when given) and then to DataReceived,
    // on a later frame.
    virtual void RequestValue(const std::string& key, ValueCallback done = {}) = 0;
    // Returns false (and logs why) when the value could not be kept.
    virtual bool SetValue(const std::string& key, const Bytes& value) = 0;

    // Raised once after start-up with whether the store could be reached.
    Event<bool> Initialized;
    Event<const KeyValueItem&> DataReceived;
    // Items another device (or process) changed, in key order; a removed key comes as empty.
    Event<const std::vector<KeyValueItem>&> ChangedExternally;
};

} // namespace engine
