#pragma once

#include "economy/CosmeticItem.h"

#include <memory>
#include <vector>

// The 102 rows of the catalogue, in catalogue order: 50 skins, 22 accessories, 30 player effects.
std::vector<std::unique_ptr<CosmeticItem>> BuildCosmeticCatalogueRows();
