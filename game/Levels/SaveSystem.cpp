#include "Levels/SaveSystem.h"

namespace {
bool isDataLoaded = false;
}

bool SaveSystem::IsDataLoaded() { return isDataLoaded; }
