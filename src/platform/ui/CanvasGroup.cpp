/*
 * Exposes the group's settings as named fields; nothing here applies them.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/Fields.h"

namespace engine {

void CanvasGroup::DescribeFields(Fields& f)
{
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
}

} // namespace engine
