// The game drawn without a display: the executable renders offscreen and writes a PNG of one frame,
// which is decoded and looked at region by region.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "OffscreenShot.h"
#include "ScratchTest.h"

namespace {

namespace fs = std::filesystem;

using OffscreenShots::NearWhite;
using OffscreenShots::Picture;
using OffscreenShots::Pixel;

/// The navy of the menus' plates, translucent over the scene.
bool Dark(Pixel p) { return p.r + p.g + p.b < 3 * 110; }
/// Asphalt: a neutral grey, lit or in shade.
bool RoadGrey(Pixel p) {
    const int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
    return high - low < 28 && high > 70 && high < 200;
}
/// Grass: clearly green.
bool Grass(Pixel p) { return p.g > p.r + 25 && p.g > p.b + 25; }

class Screenshot : public AppTests::ScratchTest {
protected:
    /// Runs `convoy --offscreen` at 270 × 480 to frame `frame` and decodes its screenshot.
    Picture Shoot(long long frame, const std::string& args = "") { return OffscreenShots::Shoot(dir, data, frame, args); }
};

TEST_F(Screenshot, APlayedFrameShowsTheTrackInTheLevelsColours) {
    const Picture picture = Shoot(600, "--autoplay --seed 1");
    ASSERT_EQ(picture.width, 270);
    ASSERT_EQ(picture.height, 480);

    std::set<int> colours;
    for (int y = 0; y < picture.height; y += 3)
        for (int x = 0; x < picture.width; x += 3) {
            const Pixel p = picture.At(x, y);
            colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    EXPECT_GT(colours.size(), 40u) << "a lit, shaded scene, not a flat fill";
    // The camera follows the convoy down the road: asphalt runs through the middle of the picture,
    // the meadow lies on both sides.
    EXPECT_GT(picture.Share(0.3, 0.1, 0.7, 0.6, RoadGrey), 0.2);
    EXPECT_GT(picture.Share(0.0, 0.2, 0.2, 0.6, Grass), 0.4);
    EXPECT_GT(picture.Share(0.8, 0.2, 1.0, 0.6, Grass), 0.4);
}

TEST_F(Screenshot, TheIntroShowsTheLevelNumberPlate) {
    // Frame 100: the level is in its intro and waits for a tap under the "LEVEL 1" plate.
    const Picture picture = Shoot(100);
    ASSERT_EQ(picture.width, 270);
    // The plate: 560 × 150 of 1080 × 1920, its top 185 units below the top of the screen.
    const double x0 = (540 - 280 + 40) / 1080.0, x1 = (540 + 280 - 40) / 1080.0;
    const double y0 = (185 + 30) / 1920.0, y1 = (185 + 150 - 30) / 1920.0;
    const double lit = picture.Share(x0, y0, x1, y1, NearWhite);
    EXPECT_GT(lit, 0.08) << "white letters on the plate";
    EXPECT_LT(lit, 0.6) << "letters, not a white box";
    EXPECT_GT(picture.Share(x0, y0, x1, y1, Dark), 0.25) << "the navy plate behind them";
    // Elsewhere near the top is the scenery: no plate there.
    EXPECT_LT(picture.Share(0.0, 0.30, 0.2, 0.4, Dark), 0.2);
}

}  // namespace
