#pragma once

#include "SoundDescription.h"

#include <vector>

namespace soundtool {

// Renders a parsed description to mono samples in [-1, 1]: every instrument on its own bus
// (echo), a shared reverb, then the master level. A looping description has its tail folded
// back onto its start so that the end flows into the beginning without a gap or a click.
std::vector<float> Render(SoundDescription description);

} // namespace soundtool
