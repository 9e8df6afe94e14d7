// Screenshots of the game drawn offscreen by the executable, decoded for region-by-region checks.
#pragma once
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace OffscreenShots {

struct Pixel {
    int r, g, b;
};

/// A decoded screenshot; rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    Pixel At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    /// Share of the pixels of the box [x0, x1) × [y0, y1) (fractions of the size) that `test` accepts.
    double Share(double x0, double y0, double x1, double y1, const std::function<bool(Pixel)>& test) const {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++all)
                hits += test(At(x, y)) ? 1 : 0;
        return all ? static_cast<double>(hits) / all : 0.0;
    }
    /// `Share` of a box given in units of the 1080 × 1920 reference screen, from the top left.
    double ShareInUnits(double x0, double y0, double x1, double y1, const std::function<bool(Pixel)>& test) const {
        return Share(x0 / 1080, y0 / 1920, x1 / 1080, y1 / 1920, test);
    }
};

inline bool NearWhite(Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }

inline std::string ReadText(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

/// Runs `convoy --offscreen` at 270 × 480 on the data folder `data` to frame `frame` with `args`,
/// writing its picture and log into `work`, and decodes the picture (empty, with a failure, when the
/// run fails or writes none).
inline Picture Shoot(const std::filesystem::path& work, const std::filesystem::path& data, long long frame,
                     const std::string& args = "") {
    const std::filesystem::path file = work / "shot.png";
    const std::filesystem::path logFile = work / "log.txt";
    const std::string command = std::string(CONVOY_EXECUTABLE) + " --offscreen --width 270 --height 480 --data-dir '" +
                                data.string() + "' --screenshot '" + file.string() + "' --at-frame " +
                                std::to_string(frame) + " " + args + " 2> '" + logFile.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(logFile);
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) {
        ADD_FAILURE() << "no readable screenshot: " << ReadText(logFile);
        return picture;
    }
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace OffscreenShots
