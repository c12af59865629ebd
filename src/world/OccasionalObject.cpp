/*
 * Rolls between 0 and 100 in Start and destroys its whole game object when the roll exceeds
 * chanceToExist.
 */
#include "world/OccasionalObject.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Random.h"

void OccasionalObject::DescribeFields(engine::Fields& f) { f("chanceToExist", chanceToExist); }

void OccasionalObject::Start()
{
    if (engine::Random::Range(0.0f, 100.0f) > static_cast<float>(chanceToExist))
        engine::Destroy(gameObject());
}
