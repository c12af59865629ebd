#pragma once

#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "save/Base64.h"
#include "save/DataManager.h"
#include "save/DataStoreJson.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include "FakeStorage.h"

#include <gtest/gtest.h>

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
    int RunToEnd(engine::Task task, int maxFrames = 2000)
    {
        engine::TaskId id = Start(std::move(task));
        int frames = 0;
        while (runner.IsCoroutineRunning(id) && frames < maxFrames) {
            engine.Step();
            ++frames;
        }
        EXPECT_FALSE(runner.IsCoroutineRunning(id)) << "still running after " << maxFrames << " frames";
        return frames;
    }

    bool Idle() const
    {
        return state.SaveLoadOperationInProgress() == SaveState::CurrentSaveOperation::None && !state.IsSaveInProgress() &&
               !state.IsLoadInProgress();
    }

    testing_support::TestEngine engine;
    Runner& runner = engine::CreateGameObject("runner").AddComponent<Runner>();
    DataManager& data = DataManager::instance();
    SaveState& state = data.saveState;
};

} // namespace testing_support
