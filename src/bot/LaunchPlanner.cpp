#include "bot/LaunchPlanner.h"

#include "combat/Enemy.h"
#include "frontend/HazardForecast.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "shared/Tags.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using engine::Collider2D;
using engine::Vector2;

namespace {

// The character's capsule: two circles of this radius this far above and below its centre.
constexpr float kCapsuleRadius = 0.25f;
constexpr float kCapsuleHalfSegment = 0.15f;
constexpr float kCapsuleHalfHeight = kCapsuleRadius + kCapsuleHalfSegment;
// The physics keeps a skin of 0.01 round every shape: contact begins that far off. The character
// clings 0.04 off its surface, so the arc meets that surface again only when it goes into it.
constexpr float kContactRadius = kCapsuleRadius + 0.01f;
// Hazards are kept a little further off than the capsule reaches, for the steps between samples.
constexpr float kHazardReach = 0.47f;
// The sword (a box 1.1 wide, a little in front of the character) reaches about this far from the
// centre: enemy bodies within it die, blades within it parry.
constexpr float kSwordReach = 0.65f;
constexpr float kLandingClearance = 0.6f;
constexpr float kSightRange = 10.0f;
// How far an arc runs on one wide query that met nothing.
constexpr float kClearStretch = 1.5f;
// Landings this close lead on alike: the launch that follows one is judged for both.
constexpr float kSameLanding = 0.5f;

bool IsSurface(const Collider2D& c)
{
    return !c.isTrigger() && (c.CompareTag(Tags::WALL) || c.CompareTag(Tags::GROUND) || c.CompareTag(Tags::CEILING));
}

bool IsStaticHazard(const Collider2D& c)
{
    return c.CompareTag(Tags::SPIKES) || c.CompareTag(Tags::SAW) || c.CompareTag(Tags::DOOM_SPIKES);
}

void CountKills(const std::set<const Enemy*>& swept, ArcOutcome& o)
{
    o.kills = static_cast<int>(swept.size());
    o.gunnersKilled = static_cast<int>(std::count_if(
        swept.begin(), swept.end(), [](const Enemy* e) { return e->enemyType == Enemy::EnemyType::RANGED; }));
}

} // namespace

bool LaunchPlanner::IsOwn(const Collider2D& c, const LaunchSituation& s) const
{
    for (const engine::GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o == s.self)
            return true;
    return false;
}

bool LaunchPlanner::TouchesSurface(Vector2 centre, const LaunchSituation& s) const
{
    for (float dy : {kCapsuleHalfSegment, -kCapsuleHalfSegment})
        for (const ColliderKind* k : KindsWithin(centre + Vector2{0, dy}, kContactRadius, s))
            if (k->surface && !k->own)
                return true;
    return false;
}

bool LaunchPlanner::TouchesGoal(Vector2 centre, const LaunchSituation& s) const
{
    // The capsule takes the goal, not the sword's reach.
    for (float dy : {kCapsuleHalfSegment, -kCapsuleHalfSegment})
        for (const ColliderKind* k : KindsWithin(centre + Vector2{0, dy}, kCapsuleRadius, s))
            if (k->goal)
                return true;
    return false;
}

std::optional<std::string> LaunchPlanner::HazardNear(Vector2 centre, float radius, const LaunchSituation& s) const
{
    for (const ColliderKind* k : KindsWithin(centre, radius, s))
        if (k->hazard && !k->own)
            return k->tag;
    return std::nullopt;
}

bool LaunchPlanner::BulletMeets(const LaunchSituation& s, Vector2 at, float time) const
{
    for (const auto& [from, velocity] : s.bullets)
        if (Vector2::Distance(from + velocity * time, at) < kHazardReach + 0.1f)
            return true;
    return false;
}

bool LaunchPlanner::Watched(const LaunchSituation& s, Vector2 point) const
{
    for (Vector2 eye : s.watchers) {
        const Vector2 toPoint = point - eye;
        const float distance = toPoint.magnitude();
        if (distance > kSightRange || distance < 1e-3f)
            continue;
        bool blocked = false;
        for (const auto& hit : physics_.RaycastAll(eye, toPoint / distance, distance - 0.5f))
            blocked |= hit.collider && IsSurface(*hit.collider) && !IsOwn(*hit.collider, s);
        if (!blocked)
            return true;
    }
    return false;
}

float LaunchPlanner::HeightAboveDoom(const LaunchSituation& s, Vector2 point, float after)
{
    return point.y - kCapsuleHalfHeight - (s.viewBottom + DOOM_TOP_ABOVE_VIEW + s.scrollSpeed * after);
}

void LaunchPlanner::BeginLooking() const
{
    // Nothing moves while the planner looks, so the world is brought up to date once here and
    // the queries go straight to the physics space.
    physics_.SyncTransforms();
    kinds_.clear();
}

LaunchPlanner::ColliderKind LaunchPlanner::KindOf(const Collider2D& c, const LaunchSituation& s) const
{
    ColliderKind k;
    k.own = IsOwn(c, s);
    k.surface = IsSurface(c);
    // The moving hazards are foreseen where they will be, not taken for where they are now.
    k.hazard = IsStaticHazard(c) && !HazardForecast::IsMoving(c.gameObject());
    k.blade = c.CompareTag(Tags::ENEMY_SWORD);
    k.goal = c.CompareTag(Tags::GOAL) && c.enabled();
    if (c.CompareTag(Tags::ENEMY))
        k.enemy = c.gameObject().GetComponentInParent<Enemy>();
    k.tag = c.tag();
    return k;
}

std::vector<const LaunchPlanner::ColliderKind*> LaunchPlanner::KindsWithin(Vector2 centre, float radius,
                                                                           const LaunchSituation& s) const
{
    const std::vector<engine::ShapeKey> keys = physics_.OverlapCircleShapes(centre, radius, engine::kAllLayers);
    const bool known =
        std::all_of(keys.begin(), keys.end(), [&](engine::ShapeKey key) { return kinds_.count(key) > 0; });
    if (!known) {
        // The world's own query names the colliders of the same shapes, in the same order.
        const std::vector<Collider2D*> colliders = physics_.OverlapCircleAll(centre, radius, engine::kAllLayers);
        for (std::size_t i = 0; i < keys.size() && i < colliders.size(); ++i)
            kinds_.try_emplace(keys[i], KindOf(*colliders[i], s));
    }
    std::vector<const ColliderKind*> kinds;
    kinds.reserve(keys.size());
    for (engine::ShapeKey key : keys)
        if (auto it = kinds_.find(key); it != kinds_.end())
            kinds.push_back(&it->second);
    return kinds;
}

std::optional<ArcOutcome::End> LaunchPlanner::MeetsMovingDangerAt(const LaunchSituation& s, Vector2 p, float t,
                                                                  std::string& hazard) const
{
    if (HeightAboveDoom(s, p, t) < 0.0f) {
        hazard = Tags::DOOM_SPIKES;
        return ArcOutcome::End::Doom;
    }
    if (BulletMeets(s, p, t)) {
        hazard = Tags::BULLET;
        return ArcOutcome::End::Hazard;
    }
    if (MoverMeets(s, p, t, kCapsuleRadius + 0.12f)) {
        hazard = Tags::SPIKES;
        return ArcOutcome::End::Hazard;
    }
    return std::nullopt;
}

bool LaunchPlanner::MoverMeets(const LaunchSituation& s, Vector2 at, float time, float reach)
{
    if (!s.movers)
        return false;
    for (const HazardTrack& track : *s.movers)
        if (const Vector2* there = track.At(s.moversAfter + time))
            if (Vector2::Distance(*there, at) < track.radius + reach)
                return true;
    return false;
}

bool LaunchPlanner::MoverPassesLanding(const LaunchSituation& s, Vector2 at, float time)
{
    for (float rest = 0.0f; rest <= MOVER_WATCH_S; rest += 2.0f * HazardForecast::STEP_S)
        if (MoverMeets(s, at, time + rest, kCapsuleHalfHeight + 0.2f))
            return true;
    return false;
}

bool LaunchPlanner::NothingWithin(const LaunchSituation& s, Vector2 centre, float radius) const
{
    for (const ColliderKind* k : KindsWithin(centre, radius, s))
        if (!k->own)
            return false;
    return true;
}

std::optional<ArcOutcome::End> LaunchPlanner::MeetsColliderAt(const LaunchSituation& s, Vector2 p,
                                                              std::set<const Enemy*>& swept, std::string& hazard) const
{
    // One query as wide as the sword finds what is near; the closer ones follow only for that.
    bool nearSurface = false;
    bool nearHazard = false;
    for (const ColliderKind* k : KindsWithin(p, kSwordReach, s)) {
        if (k->own)
            continue;
        if (k->goal && TouchesGoal(p, s))
            return ArcOutcome::End::Goal;
        if (k->blade) {
            hazard = Tags::ENEMY_SWORD;
            return ArcOutcome::End::Parried;
        }
        if (k->enemy && !k->enemy->IsDead())
            swept.insert(k->enemy);
        nearSurface |= k->surface;
        nearHazard |= k->hazard;
    }
    if (nearHazard)
        if (auto tag = HazardNear(p, kHazardReach, s)) {
            hazard = *tag;
            return ArcOutcome::End::Hazard;
        }
    if (nearSurface && TouchesSurface(p, s)) {
        // Where the character ends up differs by up to a step: spikes beside the landing count.
        if (auto tag = HazardNear(p, kLandingClearance, s)) {
            hazard = *tag;
            return ArcOutcome::End::Hazard;
        }
        return ArcOutcome::End::Lands;
    }
    return std::nullopt;
}

ArcOutcome LaunchPlanner::TraceArc(const LaunchSituation& s, Vector2 velocity, float lookAhead) const
{
    BeginLooking();
    return Follow(s, velocity, lookAhead);
}

ArcOutcome LaunchPlanner::Follow(const LaunchSituation& s, Vector2 velocity, float lookAhead) const
{
    ArcOutcome o;
    o.point = s.position;
    std::set<const Enemy*> swept;
    Vector2 v = velocity;
    // Most of an arc is open air: one wide query that meets nothing clears a stretch of it, where
    // the sword-wide query of every step would meet nothing either. Where the wide query meets
    // something, that stretch is followed step by step.
    Vector2 stretchFrom = o.point;
    bool stretchClear = false;
    // The physics' own integration: gravity, then damping, then the move.
    const float damping = 1.0f / (1.0f + STEP_S * s.drag);
    for (float t = STEP_S; t <= lookAhead + 1e-4f; t += STEP_S) {
        v = (v + Vector2{0, -s.gravity * STEP_S}) * damping;
        o.point = o.point + v * STEP_S;
        o.time = t;
        std::optional<ArcOutcome::End> end = MeetsMovingDangerAt(s, o.point, t, o.hazard);
        if (!end && Vector2::Distance(o.point, stretchFrom) > kClearStretch) {
            stretchFrom = o.point;
            stretchClear = NothingWithin(s, o.point, kSwordReach + kClearStretch);
        }
        if (!end && !stretchClear)
            end = MeetsColliderAt(s, o.point, swept, o.hazard);
        if (end) {
            o.end = *end;
            if (o.end == ArcOutcome::End::Lands && s.movers && MoverPassesLanding(s, o.point, t)) {
                o.end = ArcOutcome::End::Hazard;
                o.hazard = Tags::SPIKES;
            }
            break;
        }
    }
    CountKills(swept, o);
    return o;
}

float LaunchPlanner::Clearance(const LaunchSituation& s, Vector2 point) const
{
    float clearance = MAX_CLEARANCE;
    for (float dx : {-0.2f, 0.2f})
        for (const auto& hit : physics_.RaycastAll(point + Vector2{dx, 0}, {0, 1}, MAX_CLEARANCE))
            if (hit.collider && IsSurface(*hit.collider) && !IsOwn(*hit.collider, s))
                clearance = std::min(clearance, hit.distance);
    return clearance;
}

float LaunchPlanner::Value(const LaunchSituation& s, const ArcOutcome& o) const
{
    // The worse failures rank below the milder ones, and a later failure below a sooner one, so
    // that with nothing safe left the bot still does the least bad thing.
    if (o.end == ArcOutcome::End::Hazard)
        return HAZARD + LATER_FAILURE_WEIGHT * o.time;
    if (o.end == ArcOutcome::End::Doom)
        return DOOM + LATER_FAILURE_WEIGHT * o.time;
    if (o.end == ArcOutcome::End::Parried)
        return PARRIED + LATER_FAILURE_WEIGHT * o.time;
    if (o.end == ArcOutcome::End::Goal)
        return GOAL - LATER_FAILURE_WEIGHT * o.time;
    // Only what a person would see is aimed at.
    if (o.point.y > s.viewTop - SIGHT_MARGIN)
        return OUT_OF_SIGHT;
    // A hop that ends about where it began is no launch at all.
    if (o.end == ArcOutcome::End::Lands && Vector2::Distance(o.point, s.position) < MIN_HOP)
        return NO_HOP;
    const float height = HeightAboveDoom(s, o.point, o.time);
    float value = CLIMB_WEIGHT * (o.point.y - s.position.y);
    value -= TOO_LOW_WEIGHT * std::max(0.0f, LOW_IN_VIEW - height);
    // In a level the climb has an end: higher is better all the way to the goal.
    if (!s.goal)
        value -= TOO_HIGH_WEIGHT * std::max(0.0f, height - HIGH_IN_VIEW);
    // Every kill scores and so speeds the camera up; only gunners are worth it, for their bullets.
    value += GUNNER_KILL * static_cast<float>(o.gunnersKilled);
    value += OTHER_KILL * static_cast<float>(o.kills - o.gunnersKilled);
    value -= FLIGHT_TIME_COST * o.time;
    if (height < UNSAFE_IN_VIEW)
        value -= UNSAFE_COST;
    if (o.end == ArcOutcome::End::Open)
        return value - OPEN_COST;
    // A spot under a ceiling leads nowhere: the next launch has to go round it first.
    value += CLEARANCE_WEIGHT * Clearance(s, o.point);
    if (Watched(s, o.point))
        value -= WATCHED;
    return value;
}

LaunchPlan LaunchPlanner::TryLaunch(const LaunchSituation& s, int direction, int directions, float dragLength) const
{
    const float speed = dragLength * s.powerPerUnit;
    const float angle = 2.0f * 3.14159265f * (static_cast<float>(direction) + 0.5f) / static_cast<float>(directions);
    const Vector2 velocity{std::cos(angle) * speed, std::sin(angle) * speed};
    const ArcOutcome o = Follow(s, velocity, LOOK_AHEAD_S);
    return LaunchPlan{velocity, -velocity / s.powerPerUnit, o, Value(s, o)};
}

std::vector<LaunchPlan> LaunchPlanner::TryLaunches(const LaunchSituation& s, int directions,
                                                   std::initializer_list<float> dragLengths) const
{
    std::vector<LaunchPlan> plans;
    for (float dragLength : dragLengths)
        for (int i = 0; i < directions; ++i)
            plans.push_back(TryLaunch(s, i, directions, dragLength));
    return plans;
}

LaunchSituation LaunchPlanner::AfterLanding(const LaunchSituation& s, const ArcOutcome& o, float aimTime)
{
    LaunchSituation next = s;
    next.position = o.point;
    const float rise = s.scrollSpeed * (o.time + aimTime);
    next.viewBottom += rise;
    next.viewTop += rise;
    next.moversAfter += o.time + aimTime;
    // Where today's bullets will be by then is anyone's guess.
    next.bullets.clear();
    return next;
}

float LaunchPlanner::BestFollowUp(const LaunchSituation& next) const
{
    // Every other direction first, then the ones beside the most valuable of them: the best
    // follow-up is about as good for a fraction of the arcs.
    constexpr int kDirections = 32;
    constexpr int kRefined = 2;
    const auto bestOf = [&](int direction) {
        float best = HAZARD;
        for (float dragLength : {3.0f, 1.8f})
            best = std::max(best, TryLaunch(next, direction, kDirections, dragLength).value);
        return best;
    };
    std::vector<std::pair<float, int>> coarse;
    for (int i = 0; i < kDirections; i += 2)
        coarse.emplace_back(bestOf(i), i);
    std::partial_sort(coarse.begin(), coarse.begin() + kRefined, coarse.end(), std::greater<>());
    float best = coarse.front().first;
    for (int k = 0; k < kRefined; ++k)
        for (int side : {-1, 1})
            best = std::max(best, bestOf((coarse[k].second + side + kDirections) % kDirections));
    return best;
}

float LaunchPlanner::BestFollowUpValue(const LaunchSituation& s, engine::Vector2 landing)
{
    // Any landing may lead on to a level's goal.
    if (s.goal)
        return GOAL;
    // The best a landing can be worth is in the middle of the band aimed at, as late as the look-
    // ahead allows when the view outruns the value of climbing, killing every gunner there is, with
    // the most clearance counted.
    const float doomTop = s.viewBottom + DOOM_TOP_ABOVE_VIEW + kCapsuleHalfHeight;
    const float lateness = 0.5f * LOOK_AHEAD_S * std::max(0.0f, s.scrollSpeed - 1.0f);
    const float best = CLIMB_WEIGHT * (doomTop + HIGH_IN_VIEW - landing.y) + lateness +
                       GUNNER_KILL * static_cast<float>(s.watchers.size()) + CLEARANCE_WEIGHT * MAX_CLEARANCE;
    // No launch at all is worth more than any failure.
    return std::max(best, ACCEPTABLE);
}

bool LaunchPlanner::TraceNextLaunchSet()
{
    static constexpr float kDragLengths[LAUNCH_SETS] = {3.0f, 2.2f, 1.4f};
    Search& q = search_;
    if (q.setsTraced >= LAUNCH_SETS)
        return false;
    std::uniform_real_distribution<float> noise(0.0f, 0.4f);
    for (LaunchPlan& p : TryLaunches(q.situation, 48, {kDragLengths[q.setsTraced]})) {
        q.noise.push_back(noise(rng_));
        p.value += q.noise.back();
        q.plans.push_back(p);
    }
    if (++q.setsTraced == LAUNCH_SETS)
        RankLaunches();
    return true;
}

void LaunchPlanner::RankLaunches()
{
    // The most promising landings are judged by the launch that can follow them too, which
    // finds the way round a ceiling that every launch from below it only runs into.
    Search& q = search_;
    std::vector<std::size_t> order(q.plans.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return q.plans[a].value > q.plans[b].value; });
    std::vector<LaunchPlan> plans;
    std::vector<float> noise;
    for (std::size_t i : order) {
        plans.push_back(q.plans[i]);
        noise.push_back(q.noise[i]);
    }
    q.plans = std::move(plans);
    q.noise = std::move(noise);
}

int LaunchPlanner::searchWorkLeft() const
{
    const Search& q = search_;
    const int landings = q.next < q.plans.size() || q.setsTraced < LAUNCH_SETS
                             ? FOLLOW_UPS_JUDGED - static_cast<int>(q.judged.size())
                             : 0;
    return LAUNCH_SETS - q.setsTraced + landings;
}

void LaunchPlanner::Retrace(std::size_t index)
{
    Search& q = search_;
    LaunchPlan& p = q.plans[index];
    p.outcome = Follow(q.situation, p.velocity, LOOK_AHEAD_S);
    p.value = Value(q.situation, p.outcome) + q.noise[index];
}

void LaunchPlanner::BeginSearch(const LaunchSituation& s)
{
    BeginLooking();
    search_ = Search{};
    search_.situation = s;
    TraceNextLaunchSet();
    search_.active = true;
}

const LaunchPlanner::FollowUp* LaunchPlanner::FollowUpAt(Vector2 landing) const
{
    for (const FollowUp& f : search_.followUps)
        if (Vector2::Distance(f.landing, landing) < kSameLanding)
            return &f;
    return nullptr;
}

bool LaunchPlanner::JudgeNextLanding()
{
    Search& q = search_;
    if (TraceNextLaunchSet())
        return true;
    while (q.next < q.plans.size() && static_cast<int>(q.judged.size()) < FOLLOW_UPS_JUDGED) {
        // The launches are in the order of their values when first traced: the first that was
        // no good then ends the search, one that has become no good since is passed over.
        const bool wasAcceptable = Acceptable(q.plans[q.next].value);
        if (q.retrace)
            Retrace(q.next);
        const LaunchPlan& p = q.plans[q.next++];
        if (!wasAcceptable) {
            q.next = q.plans.size();
            break;
        }
        if (!Acceptable(p.value))
            continue;
        if (p.outcome.end == ArcOutcome::End::Goal) {
            // Nothing follows the goal: the level is won there.
            q.judged.push_back(p);
            if (!q.best || p.value > q.judged[*q.best].value)
                q.best = q.judged.size() - 1;
            return true;
        }
        if (p.outcome.end != ArcOutcome::End::Lands)
            continue;
        const bool seen = std::any_of(q.judged.begin(), q.judged.end(), [&](const LaunchPlan& j) {
            return Vector2::Distance(j.outcome.point, p.outcome.point) < 0.5f;
        });
        if (seen)
            continue;
        q.judged.push_back(p);
        if (const std::optional<float> followUp = FollowUpOf(p)) {
            q.judged.back().value += FOLLOW_UP_WEIGHT * *followUp;
            if (!q.best || q.judged.back().value > q.judged[*q.best].value)
                q.best = q.judged.size() - 1;
        }
        return true;
    }
    return false;
}

std::optional<float> LaunchPlanner::FollowUpOf(const LaunchPlan& p)
{
    Search& q = search_;
    if (const FollowUp* known = FollowUpAt(p.outcome.point))
        return known->value;
    // A landing that cannot beat the best so far even with the best follow-up there is does not
    // need its follow-ups traced; it still counts among the landings judged.
    const LaunchSituation next = AfterLanding(q.situation, p.outcome, FOLLOW_UP_AIM_S);
    if (q.best && p.value + FOLLOW_UP_WEIGHT * BestFollowUpValue(next, p.outcome.point) <= q.judged[*q.best].value)
        return std::nullopt;
    q.followUps.push_back(FollowUp{p.outcome.point, BestFollowUp(next)});
    return q.followUps.back().value;
}

void LaunchPlanner::JudgeAll()
{
    while (JudgeNextLanding()) {
    }
}

std::optional<LaunchPlan> LaunchPlanner::Best() const
{
    if (search_.plans.empty())
        return std::nullopt;
    return search_.best ? search_.judged[*search_.best] : search_.plans.front();
}

void LaunchPlanner::ContinueSearch(int pieces)
{
    if (pieces <= 0)
        return;
    BeginLooking();
    for (int i = 0; i < pieces && JudgeNextLanding(); ++i) {
    }
}

std::optional<LaunchPlan> LaunchPlanner::FinishSearch(const LaunchSituation& now)
{
    // The search began frames ago and what moved since may stand in the way now: the launches
    // are judged again in the order found then, each traced again as its turn comes, and only the
    // follow-ups of landings not judged before are new.
    BeginLooking();
    Search& q = search_;
    q.situation = now;
    while (TraceNextLaunchSet()) {
    }
    q.next = 0;
    q.judged.clear();
    q.best.reset();
    q.retrace = true;
    JudgeAll();
    if (!q.best) {
        // Nothing judged then is any good now: the launches are searched afresh, in their new order.
        q.plans.clear();
        q.noise.clear();
        q.setsTraced = 0;
        q.retrace = false;
        q.next = 0;
        q.judged.clear();
        JudgeAll();
    }
    q.active = false;
    return Best();
}

std::optional<LaunchPlan> LaunchPlanner::Choose(const LaunchSituation& s)
{
    BeginSearch(s);
    JudgeAll();
    search_.active = false;
    return Best();
}
