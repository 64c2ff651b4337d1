#pragma once
// The game mode. Stored and passed as an int, so any int may arrive cast to it; a lookup by mode
// throws std::out_of_range for a value that is no mode.
enum class GameplayType { Classic = 0, Quiz = 1, Blitz = 2 };
