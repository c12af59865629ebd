/*
 * Both components schedule their object's removal in Awake, one after an authored time, the other
 * after a constant.
 */
#include "world/DestroyAfterTime.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

void DestroyAfterTime::DescribeFields(engine::Fields& f) { f("TIME_SECONDS", TIME_SECONDS); }

void DestroyAfterTime::Awake() { engine::Destroy(gameObject(), TIME_SECONDS); }

void LandEffect::Awake() { engine::Destroy(gameObject(), LIFETIME_SECONDS); }
