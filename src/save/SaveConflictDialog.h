#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "platform/services/SavedGameCloud.h"

#include <functional>
#include <memory>

struct DataStore;
class SaveChoice;

// Lets the player choose between two copies of their record that the cloud holds side by side
// (two devices saved without seeing each other). Each card tells what its record holds; the copy
// not chosen is dropped only once the choice is made. A copy that does not read as a record is
// never offered: the other one wins.
class SaveConflictDialog : public engine::ComponentOf<SaveConflictDialog> {
public:
    using Record = std::shared_ptr<DataStore>;

    engine::Handle<SaveChoice> saveChoiceA;
    engine::Handle<SaveChoice> saveChoiceB;

    void DescribeFields(engine::Fields& f) override;
    // Created hidden, with no resolution running.
    void Awake() override;
    // Its tasks stop with it; a choice still waiting goes back to the cloud undecided, so no copy
    // is lost.
    void OnDisable() override;
    void Update() override;

    // The saved-game cloud's conflict callback.
    void ConflictResolverGPG(std::shared_ptr<engine::SavedGameConflictResolver> resolver,
                             engine::SavedGameHandle original, engine::Bytes originalData,
                             engine::SavedGameHandle unmerged, engine::Bytes unmergedData);
    // Waits for the player to pick card A or B, then hands the record to `onSelected`.
    engine::Task ResolveConflict(Record saveA, Record saveB, std::function<void(Record)> onSelected);
    // What a card's click does: the first selection counts.
    void SelectSave(const Record& save);
    void EnableButtons(bool enable);
    // The record in the bytes, or none for anything that is not one.
    static Record LoadFromBytes(const engine::Bytes& bytes);

    bool IsConflictResolutionInProgress() const { return isConflictResolutionInProgress; }
    const Record& SelectedSave() const { return selectedSave; }

private:
    void Choose(const engine::SavedGameHandle& game);

    Record selectedSave;
    float startTime = 0.0f;
    bool isConflictResolutionInProgress = false;
    bool hideNextFrame_ = false;
    std::shared_ptr<engine::SavedGameConflictResolver> waitingResolver_;
    engine::Event<>::Subscription clickA_, clickB_;
};
