/*
 * Counts each call at once, holds it for the set number of frames, then answers through the
 * callback with success or with the failure text. A successful Save replaces the text that a later
 * Load returns, so a test can follow a record both ways.
 */
#pragma once

#include "save/StorageStrategy.h"

#include <string>

namespace testing_support {

// A back end that answers a chosen number of frames late, as a cloud service does.
class FakeStorage : public StorageStrategy {
public:
    explicit FakeStorage(const char* name = "FakeStorage") : name_(name) {}

    const char* ClassName() const override { return name_; }

    engine::Task Load(LoadCallback onLoadComplete) override
    {
        ++loads;
        for (int i = 0; i < answerAfterFrames; ++i)
            co_await engine::NextFrame();
        if (failWith.empty())
            onLoadComplete(StorageRequestState::Success, stored);
        else
            onLoadComplete(StorageRequestState::Failure, failWith);
    }

    engine::Task Save(std::string jsonData, SaveCallback onSaveComplete) override
    {
        ++saves;
        for (int i = 0; i < answerAfterFrames; ++i)
            co_await engine::NextFrame();
        if (failWith.empty()) {
            // Replaced only on success, so a failed save leaves the earlier text to be loaded.
            stored = std::move(jsonData);
            onSaveComplete(StorageRequestState::Success, "");
        } else {
            onSaveComplete(StorageRequestState::Failure, failWith);
        }
    }

    // JSON for no value: a load before any save succeeds but brings no record.
    std::string stored = "null";
    std::string failWith;
    int answerAfterFrames = 0;
    int loads = 0;
    int saves = 0;

private:
    const char* name_;
};

} // namespace testing_support
