/*
 * Serves keys from a map that tests can fill directly. Reads are answered through the queue, while
 * writes and outside changes take effect inside the call.
 */
#pragma once

#include "platform/services/CloudKeyValueStore.h"
#include "platform/services/MainThreadQueue.h"

#include <map>
#include <memory>

namespace engine {

// An in-memory key-value cloud; tests raise outside changes and the start-up result by hand.
class FakeKeyValueStore : public CloudKeyValueStore {
public:
    explicit FakeKeyValueStore(MainThreadQueue& queue) : queue_(queue) {}

    void RequestValue(const std::string& key, ValueCallback done = {}) override
    {
        ++requests;
        // The value is looked up now, so a SetValue made before the queue runs does not change
        // this answer. A missing key gives an item without a value.
        KeyValueItem item{key, std::nullopt};
        if (auto it = values.find(key); it != values.end())
            item.value = it->second;
        queue_.Post(alive_, [this, item, done = std::move(done)] {
            if (done)
                done(item);
            // Listeners hear of the item after the requester's own callback, and also when there
            // is none.
            DataReceived.Invoke(item);
        });
    }
    bool SetValue(const std::string& key, const Bytes& value) override
    {
        ++sets;
        if (!setSucceeds)
            return false;
        values[key] = value;
        return true;
    }

    // Another device changed these items: they are stored and announced at once.
    void ChangeFromOutside(const std::vector<KeyValueItem>& items)
    {
        for (const auto& item : items) {
            // An item without a value means the key was deleted. Listeners are told after the
            // loop, so they see the whole batch applied.
            if (item.value)
                values[item.key] = *item.value;
            else
                values.erase(item.key);
        }
        ChangedExternally.Invoke(items);
    }

    std::map<std::string, Bytes> values;
    bool setSucceeds = true;
    int requests = 0;
    int sets = 0;

private:
    MainThreadQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
