#pragma once

#include "frontend/HazardForecast.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsTypes.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Enemy;
namespace engine {
class Collider2D;
class GameObject;
class PhysicsWorld;
} // namespace engine

// What the planner knows of the moment it plans a launch in.
struct LaunchSituation {
    engine::Vector2 position;                 // where the launch starts
    float gravity = 14.7f;                    // downward acceleration while flying
    float drag = 0.0f;                        // the body's linear damping per second
    float powerPerUnit = 5.0f;                // launch speed per unit of pointer drag
    float viewBottom = -1e9f;                 // y of the bottom edge of the view, where the doom spikes sit
    float viewTop = 1e9f;                     // y of the top edge: nothing above it is aimed at
    float scrollSpeed = 0.0f;                 // units per second the view rises
    const engine::GameObject* self = nullptr; // the character: the arc never meets its own colliders
    // Bullets in flight: where they are and how fast they go.
    std::vector<std::pair<engine::Vector2, engine::Vector2>> bullets;
    // The eyes of ranged enemies: a landing they can see draws fire.
    std::vector<engine::Vector2> watchers;
    // The moving hazards as foreseen, and how long after they were looked at the launch starts.
    std::shared_ptr<const std::vector<HazardTrack>> movers;
    float moversAfter = 0.0f;
    // A level's goal, while it can be reached: an arc into it wins the level.
    std::optional<engine::Vector2> goal;
};

// Where a launch ends, found by following its arc through the world's colliders.
struct ArcOutcome {
    enum class End {
        Lands,   // touches a floor, wall or ceiling and clings there
        Hazard,  // meets spikes, a saw or a bullet first
        Parried, // meets an armed enemy's blade, which stops it and knocks the character away
        Doom,    // falls behind the rising spikes at the bottom of the view
        Open,    // still flying at the end of the look-ahead
        Goal,    // reaches the level's goal
    };
    End end = End::Open;
    engine::Vector2 point{}; // where it ends
    float time = 0.0f;       // seconds of flight to there
    int kills = 0;           // enemy bodies the sword passes through on the way
    int gunnersKilled = 0;   // ...of them ranged enemies
    std::string hazard;      // the tag of the hazard met
};

// A launch worth making: the velocity, the pointer drag that gives it and where it leads.
struct LaunchPlan {
    engine::Vector2 velocity;
    engine::Vector2 drag;
    ArcOutcome outcome;
    float value = 0.0f;
};

// Chooses the autoplay bot's launches. It tries launches in every direction at a few strengths,
// follows each arc through the physics world step by step with overlap queries the size of the
// character, and keeps the one that lands highest in the safe part of the view, clear of hazards on
// the way and at the landing, out of the sight of ranged enemies, through the ranged enemies the
// sword kills and round the others.
class LaunchPlanner {
public:
    static constexpr float STEP_S = 0.02f;             // the physics step the arc is followed at
    static constexpr float LOOK_AHEAD_S = 1.6f;        // longest flight followed
    static constexpr float DOOM_TOP_ABOVE_VIEW = 0.4f; // the doom spikes' top above the view's bottom
    // Landings are aimed between these heights above the doom spikes: lower ones leave too little
    // time, higher ones make the camera chase the character and the run harder for nothing.
    static constexpr float LOW_IN_VIEW = 3.0f;
    static constexpr float HIGH_IN_VIEW = 4.2f;
    static constexpr float MIN_HOP = 1.0f;        // landings nearer than this are not worth a launch
    static constexpr float UNSAFE_IN_VIEW = 2.0f; // landings this low are taken only if nothing else is

    static constexpr float WATCHED = 6.0f;       // cost of landing where a ranged enemy sees it
    static constexpr float GUNNER_KILL = 4.0f;   // worth of killing a ranged enemy on the way
    static constexpr float OTHER_KILL = -3.0f;   // ...and of killing any other enemy
    static constexpr float MAX_CLEARANCE = 5.0f; // free height above a landing that counts
    static constexpr int FOLLOW_UPS_JUDGED = 16; // landings judged by their next launch too
    static constexpr float FOLLOW_UP_WEIGHT = 0.8f;
    static constexpr float FOLLOW_UP_AIM_S = 0.25f; // time taken to aim the next launch
    static constexpr float GOAL = 1000.0f;          // reaching a level's goal, less a little for the time it takes
    // A landing a moving hazard comes by within this long is no place to stop at.
    static constexpr float MOVER_WATCH_S = 0.7f;
    // How a landing's value is made up: climbing counts, leaving the band between LOW_IN_VIEW and
    // HIGH_IN_VIEW costs per unit outside it, time in the air costs, free height above counts.
    static constexpr float CLIMB_WEIGHT = 0.5f;     // per unit climbed
    static constexpr float TOO_LOW_WEIGHT = 3.0f;   // per unit below LOW_IN_VIEW
    static constexpr float TOO_HIGH_WEIGHT = 1.0f;  // per unit above HIGH_IN_VIEW
    static constexpr float FLIGHT_TIME_COST = 0.5f; // per second in the air
    static constexpr float CLEARANCE_WEIGHT = 0.4f; // per unit of free height, up to MAX_CLEARANCE
    static constexpr float UNSAFE_COST = 20.0f;     // landing below UNSAFE_IN_VIEW
    static constexpr float OPEN_COST = 15.0f;       // still flying at the end of the look-ahead
    static constexpr float SIGHT_MARGIN = 0.5f;     // landings this near the view's top are not seen
    // Failures rank by kind, and a later one above a sooner one (a goal sooner above later), by
    // this much per second.
    static constexpr float LATER_FAILURE_WEIGHT = 10.0f;
    static constexpr float ACCEPTABLE = -100.0f;
    static constexpr float PARRIED = -150.0f;
    static constexpr float NO_HOP = -200.0f;
    static constexpr float OUT_OF_SIGHT = -300.0f;
    static constexpr float DOOM = -600.0f;
    static constexpr float HAZARD = -1000.0f;

    explicit LaunchPlanner(engine::PhysicsWorld& physics) : physics_(physics) {}

    // Follows a launch with `velocity` from the situation's position until it lands, meets a
    // hazard, falls into the doom spikes or `lookAhead` seconds have passed.
    ArcOutcome TraceArc(const LaunchSituation& s, engine::Vector2 velocity, float lookAhead = LOOK_AHEAD_S) const;

    // The launch of highest value from the situation (none only when there is nothing to try).
    std::optional<LaunchPlan> Choose(const LaunchSituation& s);

    // Choose spread over frames, for the frames spent aiming anyway: BeginSearch traces the first
    // of the LAUNCH_SETS sets of launches from the situation, each ContinueSearch does up to
    // `pieces` more of the work, a piece being the next set of launches or the next of the most
    // promising landings judged by the launch that can follow it, and FinishSearch judges them all
    // again from the situation `now`, each launch traced again, the follow-ups of the landings
    // judged already kept, and gives the best.
    // A new BeginSearch drops the one under way.
    void BeginSearch(const LaunchSituation& s);
    void ContinueSearch(int pieces);
    std::optional<LaunchPlan> FinishSearch(const LaunchSituation& now);
    bool searching() const { return search_.active; }
    void DropSearch() { search_.active = false; }
    // The pieces of work the search under way has left at most.
    int searchWorkLeft() const;
    static constexpr int LAUNCH_SETS = 3; // one for each strength tried

    // How good an outcome is for the bot, higher is better. Launches worth making are above
    // ACCEPTABLE; below it the failures rank from the mildest (a parry, which costs the launch but
    // leaves the next one) down to hazards.
    float Value(const LaunchSituation& s, const ArcOutcome& o) const;
    static bool Acceptable(float value) { return value > ACCEPTABLE; }

    // Whether a ranged enemy sees the point: it fires at what it sees.
    bool Watched(const LaunchSituation& s, engine::Vector2 point) const;

    // Height of a point above the doom spikes' top once the view has risen for `after` seconds.
    static float HeightAboveDoom(const LaunchSituation& s, engine::Vector2 point, float after);

private:
    // What a collider is to the arc, found once per look at the world: the tag and parent
    // look-ups are what the many queries of a plan would otherwise repeat.
    struct ColliderKind {
        bool own = false;             // one of the character's own
        bool surface = false;         // a floor, wall or ceiling the character clings to
        bool hazard = false;          // spikes or a saw
        bool blade = false;           // an armed enemy's sword
        bool goal = false;            // a level's goal, open
        const Enemy* enemy = nullptr; // the enemy whose body it is
        std::string tag;
    };
    ColliderKind KindOf(const engine::Collider2D& c, const LaunchSituation& s) const;
    // Called when planning begins in a frame: the world is brought up to date for the queries
    // and the kinds found in an earlier frame, whose colliders may be gone, are forgotten.
    void BeginLooking() const;
    // What lies within `radius` of `centre`, by the physics space's own overlap query.
    std::vector<const ColliderKind*> KindsWithin(engine::Vector2 centre, float radius, const LaunchSituation& s) const;

    // TraceArc without looking at the world afresh, for the many arcs of one plan.
    ArcOutcome Follow(const LaunchSituation& s, engine::Vector2 velocity, float lookAhead) const;
    // The doom spikes or a bullet ending the arc with the character's centre at `p`, `t` seconds
    // into the flight.
    std::optional<ArcOutcome::End> MeetsMovingDangerAt(const LaunchSituation& s, engine::Vector2 p, float t,
                                                       std::string& hazard) const;
    // What of the world's colliders ends the arc at `p`, if anything; enemy bodies the sword
    // reaches there join `swept`.
    std::optional<ArcOutcome::End> MeetsColliderAt(const LaunchSituation& s, engine::Vector2 p,
                                                   std::set<const Enemy*>& swept, std::string& hazard) const;
    // Whether no collider but the character's own is within `radius` of `centre`.
    bool NothingWithin(const LaunchSituation& s, engine::Vector2 centre, float radius) const;
    bool IsOwn(const engine::Collider2D& c, const LaunchSituation& s) const;
    bool TouchesSurface(engine::Vector2 centre, const LaunchSituation& s) const;
    bool TouchesGoal(engine::Vector2 centre, const LaunchSituation& s) const;
    std::optional<std::string> HazardNear(engine::Vector2 centre, float radius, const LaunchSituation& s) const;
    bool BulletMeets(const LaunchSituation& s, engine::Vector2 at, float time) const;
    // Whether a moving hazard is within `reach` of the point `time` seconds into the flight.
    static bool MoverMeets(const LaunchSituation& s, engine::Vector2 at, float time, float reach);
    // Whether one comes by a landing made at `time` while the character would rest there.
    static bool MoverPassesLanding(const LaunchSituation& s, engine::Vector2 at, float time);

    // The launch in the `direction`th of `directions` directions round the circle.
    LaunchPlan TryLaunch(const LaunchSituation& s, int direction, int directions, float dragLength) const;
    std::vector<LaunchPlan> TryLaunches(const LaunchSituation& s, int directions,
                                        std::initializer_list<float> dragLengths) const;
    static LaunchSituation AfterLanding(const LaunchSituation& s, const ArcOutcome& o, float aimTime);
    // The value of the best launch from the situation after a landing.
    float BestFollowUp(const LaunchSituation& next) const;
    // No launch from the situation after a landing at `landing` is worth more than this.
    static float BestFollowUpValue(const LaunchSituation& next, engine::Vector2 landing);
    // Judges the next landing in the search by its follow-up; false once there is none left.
    bool JudgeNextLanding();
    // Free height above a point, up to MAX_CLEARANCE.
    float Clearance(const LaunchSituation& s, engine::Vector2 point) const;

    // The value of the best launch after a landing.
    struct FollowUp {
        engine::Vector2 landing;
        float value = 0.0f;
    };
    struct Search {
        bool active = false;
        LaunchSituation situation;
        int setsTraced = 0;
        std::vector<LaunchPlan> plans;   // every launch tried, the most valuable first once all are
        std::vector<float> noise;        // added to the value of each of them
        bool retrace = false;            // each is traced again from the situation before it is judged
        std::size_t next = 0;            // the next of them to judge
        std::vector<LaunchPlan> judged;  // with their follow-ups' value
        std::optional<std::size_t> best; // the best of the judged whose follow-ups were traced
        std::vector<FollowUp> followUps; // kept while the search lasts, for the landings judged again
    };
    // The launches from the situation, their landings still to be judged.
    // Traces the next set of launches, ranking them all once the last is traced; false when all are.
    bool TraceNextLaunchSet();
    void RankLaunches();
    void JudgeAll();
    // Traces a launch of the search again from its situation.
    void Retrace(std::size_t index);
    // The follow-up's value of a landing, none when the landing could not beat the best anyway.
    std::optional<float> FollowUpOf(const LaunchPlan& p);
    const FollowUp* FollowUpAt(engine::Vector2 landing) const;
    std::optional<LaunchPlan> Best() const;

    engine::PhysicsWorld& physics_;
    Search search_;
    std::minstd_rand rng_{20261223};
    mutable std::unordered_map<engine::ShapeKey, ColliderKind> kinds_;
};
