#pragma once
// The game's own name, used for the data folder and the window title.
namespace GameInfo {
inline constexpr const char* FolderName = "fendra";
inline constexpr const char* Title = "Fendra — найди слова";
}  // namespace GameInfo
