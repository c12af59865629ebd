#pragma once

#include "platform/Base64.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"

#include "save/DataManager.h"
#include "save/DataStoreJson.h"
#include "save/LocalStorageStrategy.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include "FakeStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using engine::Base64;

namespace testing_support {

struct Runner : engine::ComponentOf<Runner> {};

// An engine with a fresh data folder, its DataManager, and a component to run save tasks on.
class SaveFixture : public testing::Test {
protected:
    std::filesystem::path File() const { return engine.dataDir().Path() / "quor.dat"; }

    void WriteFile(const std::string& content) const { ASSERT_TRUE(engine::FileIO::WriteFileAtomic(File(), content)); }
    void WriteRecord(const DataStore& record) const { WriteFile(Base64::Encode(DataStoreJson::Write(record))); }

    std::optional<DataStore> StoredRecord() const
    {
        auto text = engine::FileIO::ReadFile(File());
        if (!text)
            return std::nullopt;
        auto json = Base64::Decode(*text);
        return json ? DataStoreJson::Read(*json) : std::nullopt;
    }

    engine::TaskId Start(engine::Task task) { return runner.StartCoroutine(std::move(task)); }

    // Steps frames until the task is done; the frames it took.
    int RunToEnd(engine::Task task)
    {
        engine::TaskId id = Start(std::move(task));
        return StepUntil([&] { return !runner.IsCoroutineRunning(id); });
    }

    // Steps frames until `done`; the frames it took. The local file is written on a worker, so
    // the limit is the disk's time, not a count of frames.
    int StepUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < limit) {
            engine.Step();
            ++frames;
        }
        EXPECT_TRUE(done()) << "not done after " << frames << " frames";
        return frames;
    }

    bool Idle() const
    {
        return state.SaveLoadOperationInProgress() == SaveState::CurrentSaveOperation::None &&
               !state.IsSaveInProgress() && !state.IsLoadInProgress();
    }

    testing_support::TestEngine engine;
    Runner& runner = engine::CreateGameObject("runner").AddComponent<Runner>();
    DataManager& data = DataManager::instance();
    SaveState& state = data.saveState;
};

} // namespace testing_support
