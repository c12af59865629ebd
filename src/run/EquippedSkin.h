#pragma once

class Skin;

// The skin the saved record has equipped, or the default skin when none (or an unknown id) is:
// a run always has traits to read.
const Skin& EquippedSkin();
