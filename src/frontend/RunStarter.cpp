#include "frontend/RunStarter.h"

#include "frontend/RunRequest.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/UiSystem.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"

void RunStarter::DescribeFields(engine::Fields& f)
{
    f("gameController", gameController);
    f("playOnStart", playOnStart);
}

void RunStarter::Awake()
{
    if (const RunRequest* request = engine().Find<RunRequest>())
        playOnStart = playOnStart || request->endlessAtOnce;
}

void RunStarter::Update()
{
    // Play time counts real time in menus, runs and pauses alike (once a record is loaded).
    if (SaveState& record = DataManager::instance().saveState; record.Data())
        record.AddToTimePlayed(engine().time().unscaledDeltaTime());
    GameController* gc = gameController.get();
    if (gc)
        ReportScreen(*gc);
    if (!gc || gc->Playing || returning_)
        return;
    // A run is starting (its first 0.1 s) while the player is spawned but not yet live.
    if (started_ && gc->Player() && !gc->Player()->IsDead() && !gc->Player()->hasGameStarted)
        return;
    const bool autoStart = playOnStart && !started_;
    if (!autoStart && !WantsRun())
        return;
    if (!started_) {
        started_ = true;
        gc->Play(GameMode::ENDLESS);
        return;
    }
    StartCoroutine(ReturnToTitleAndPlay(*gc));
}

void RunStarter::ReportScreen(const GameController& gc)
{
    const FrontEndScreen now = gc.Playing ? (gc.isPaused ? FrontEndScreen::Paused : FrontEndScreen::InRun)
                               : returning_ ? FrontEndScreen::Returning
                               : started_   ? FrontEndScreen::EndlessGameOver
                                            : FrontEndScreen::Home;
    if (reported_ == now)
        return;
    reported_ = now;
    engine().summary()["screen"] = std::string(FrontEndScreenName(now));
}

bool RunStarter::WantsRun() const
{
    // A tap on the HUD (the pause button) is the HUD's, not a request for a run.
    auto* ui = engine().Find<engine::UiSystem>();
    return engine().input().GetMouseButtonDown(0) && !(ui && ui->IsPointerOverUI());
}

engine::Task RunStarter::ReturnToTitleAndPlay(GameController& gc)
{
    engine::Log::Info("[RunStarter] ReturnToTitle()");
    returning_ = true;
    engine::Handle<GameController> controller(gc);
    const auto load = engine().scenes().LoadSceneAsync(TITLE_SCENE);
    // The task's frame keeps the operation alive; the condition only looks at it.
    const engine::AsyncOperation* operation = load.get();
    co_await engine::WaitUntil([operation] { return operation->isDone; });
    returning_ = false;
    GameController* run = controller.get();
    if (!run)
        co_return;
    if (!load->error.empty())
        engine::Log::Error("[RunStarter] the title scene did not load: " + load->error);
    // The run controller survived the load; the new player stands on the new title's spawn point,
    // and the next Play must not reset the world a second time.
    run->CurrentGameMode = GameMode::ENDLESS;
    run->initial = true;
    run->Reset();
    run->Play(GameMode::ENDLESS);
}
