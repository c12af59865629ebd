/*
 * Settles a saved-game conflict by a click on one of two cards. ConflictResolverGPG parses both
 * copies and answers at once if either fails; otherwise it shows the dialog, keeps the resolver
 * and starts ResolveConflict, which waits frame by frame for selectedSave. SelectSave fills that
 * in, the task passes the record to the callback, and Choose gives the matching saved game to the
 * resolver. waitingResolver_ holds the one resolver still owed an answer, and whoever answers
 * takes it out first.
 */
#include "save/SaveConflictDialog.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputGate.h"
#include "save/CloudRecordCheck.h"
#include "save/DataStore.h"
#include "save/SaveChoice.h"

using engine::Log;

void SaveConflictDialog::DescribeFields(engine::Fields& f)
{
    f("saveChoiceA", saveChoiceA);
    f("saveChoiceB", saveChoiceB);
}

void SaveConflictDialog::Awake()
{
    isConflictResolutionInProgress = false;
    gameObject().SetActive(false);
}

void SaveConflictDialog::Update()
{
    // The flag is cleared as it is read, so one choice hides the dialog once and a later conflict
    // can show it again.
    if (std::exchange(hideNextFrame_, false))
        gameObject().SetActive(false);
}

void SaveConflictDialog::OnDisable()
{
    StopAllCoroutines();
    isConflictResolutionInProgress = false;
    clickA_.Reset();
    clickB_.Reset();
    // After a finished choice Choose has already emptied this, so the normal hiding of the dialog
    // abandons nothing.
    if (auto resolver = std::exchange(waitingResolver_, nullptr)) {
        Log::Warning("[ConflictResolverGPG] Dialog closed before a choice, both saves kept");
        resolver->Abandon();
    }
}

SaveConflictDialog::Record SaveConflictDialog::LoadFromBytes(const engine::Bytes& bytes)
{
    const std::string text = engine::ToText(bytes);
    Log::Info("[ConflictResolverGPG] Data to string = " + text);
    if (auto refusal = CloudRecordCheck::Check(text)) {
        Log::Error("[ConflictResolverGPG] Problem parsing byte data: " + refusal->message);
        return nullptr;
    }
    // Read's result is dereferenced without a test, which relies on Check having accepted the same
    // text just before.
    return std::make_shared<DataStore>(*CloudRecordCheck::Read(text));
}

void SaveConflictDialog::Choose(const engine::SavedGameHandle& game)
{
    // Emptied before the call, so a resolver is answered at most once and OnDisable won't abandon
    // it afterwards.
    if (auto resolver = std::exchange(waitingResolver_, nullptr))
        resolver->ChooseMetadata(game);
}

void SaveConflictDialog::ConflictResolverGPG(std::shared_ptr<engine::SavedGameConflictResolver> resolver,
                                             engine::SavedGameHandle original, engine::Bytes originalData,
                                             engine::SavedGameHandle unmerged, engine::Bytes unmergedData)
{
    if (isConflictResolutionInProgress)
        Log::Error("Can only resolve one conflict at a time, you are probably stuck now");
    startTime = engine::Engine::Current().time().timeSinceLevelLoad();
    Log::Info("[ConflictResolverGPG] Resolving GPG save conflict");
    Log::Info("[ConflictResolverGPG] Parsing original data");
    Record originalRecord = LoadFromBytes(originalData);
    Log::Info("[ConflictResolverGPG] Parsing unmerged data");
    Record unmergedRecord = LoadFromBytes(unmergedData);
    Log::Info("[ConflictResolverGPG] All data parsed");

    if (!originalRecord || !unmergedRecord) {
        if (!originalRecord && !unmergedRecord)
            Log::Error("[ConflictResolverGPG] Neither data store could be loaded");
        else if (originalRecord)
            Log::Error("[ConflictResolverGPG] unmerged data store could not be loaded, using original");
        else
            Log::Error("[ConflictResolverGPG] original data store could not be loaded, using unmerged");
        // The unmerged copy wins only when it alone could be read. In the other cases, including
        // when neither could, the original stays.
        resolver->ChooseMetadata(unmergedRecord && !originalRecord ? unmerged : original);
        return;
    }
    if (waitingResolver_) {
        // The one waiting keeps the dialog; this one's task would end at once without a choice.
        Log::Error("Conflict resolution already in progress");
        resolver->Abandon();
        return;
    }

    Log::Info("[ConflictResolverGPG] Resolve conflict");
    gameObject().SetActive(true);
    auto& gate = engine::InputGate::Current();
    // The gate may be closed while a cloud request runs, and the cards need clicks. It is opened
    // here, and the earlier setting is put back once a choice is made.
    const bool inputWasAllowed = gate.IsAllowed();
    if (!inputWasAllowed)
        gate.Toggle(true);
    waitingResolver_ = std::move(resolver);
    // The callback runs frames later, so it holds a handle that can turn out empty instead of a
    // bare pointer to the dialog.
    engine::Handle<SaveConflictDialog> self(this);
    StartCoroutine(ResolveConflict(
        originalRecord, unmergedRecord, [self, originalRecord, original, unmerged, inputWasAllowed](Record chosen) {
            auto* dialog = self.get();
            if (!dialog)
                return;
            Log::Info("[ConflictResolverGPG] Chosen Callback");
            // Compares pointers, not contents: two records with equal values are still told apart
            // by which card was clicked.
            const bool keepOriginal = chosen == originalRecord;
            Log::Info(keepOriginal ? "[ConflictResolverGPG] Chose ORIGINAL" : "[ConflictResolverGPG] Chose UNMERGED");
            dialog->Choose(keepOriginal ? original : unmerged);
            const float elapsed = engine::Engine::Current().time().timeSinceLevelLoad() - dialog->startTime;
            Log::Info("MetaData chosen. Elapsed time " + std::to_string(elapsed));
            engine::InputGate::Current().Toggle(inputWasAllowed);
            // Hidden on the next frame: hiding stops the dialog's tasks, and this runs inside one.
            dialog->hideNextFrame_ = true;
        }));
}

engine::Task SaveConflictDialog::ResolveConflict(Record saveA, Record saveB, std::function<void(Record)> onSelected)
{
    Log::Info("[ResolveConflict]");
    if (isConflictResolutionInProgress) {
        Log::Error("Conflict resolution already in progress");
        co_return;
    }
    Log::Info("[ResolveConflict] Conflict resolution beginning");
    isConflictResolutionInProgress = true;
    EnableButtons(true);
    engine::Handle<SaveConflictDialog> self(this);
    // Fills one card and links its click to its record. The click handler shares ownership of the
    // record, so it lives as long as the subscription. A missing card or button gives an empty
    // subscription.
    auto bind = [&](SaveChoice* card, const Record& save) {
        engine::Event<>::Subscription subscription;
        if (!card)
            return subscription;
        card->SetSaveDescription(*save);
        if (auto* button = card->SaveSelect())
            subscription = button->onClick.Subscribe([self, save] {
                if (auto* dialog = self.get())
                    dialog->SelectSave(save);
            });
        return subscription;
    };
    clickA_ = bind(saveChoiceA.get(), saveA);
    clickB_ = bind(saveChoiceB.get(), saveB);

    while (!selectedSave)
        co_await engine::NextFrame();

    clickA_.Reset();
    clickB_.Reset();
    // Taken out and cleared together, or the next conflict would find this choice and end without
    // asking.
    Record chosen = std::exchange(selectedSave, nullptr);
    // Cleared before the callback, so by the time the choice is reported no resolution counts as
    // running.
    isConflictResolutionInProgress = false;
    onSelected(chosen);
}

void SaveConflictDialog::SelectSave(const Record& save)
{
    // A second click, even on the other card, changes nothing until the task has collected the
    // first.
    if (selectedSave)
        return;
    selectedSave = save;
    EnableButtons(false);
}

void SaveConflictDialog::EnableButtons(bool enable)
{
    // Either card, or its button, may be missing and is then skipped.
    for (SaveChoice* card : {saveChoiceA.get(), saveChoiceB.get()})
        if (auto* button = card ? card->SaveSelect() : nullptr)
            button->interactable = enable;
}
