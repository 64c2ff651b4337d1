#pragma once
// The gameplay screen's bands on the 1080 × 1920 reference canvas, shared by the screen and every
// mode layout. The canvas is never narrower than 1080 nor lower than 1920 units (it is scaled by
// the smaller ratio), so bands anchored to the top and bottom edges hold on every window shape.
namespace Scenes::GameplayLayout {

// Side margin of every band.
inline constexpr float SideMargin = 40;
// The top bar along the top edge: the back button on the left, the coin counter on the right; a
// mode's level label sits in its middle.
inline constexpr float TopBarHeight = 180;
// Kept free along the bottom edge for the banner ad.
inline constexpr float BannerHeight = 150;

}  // namespace Scenes::GameplayLayout
