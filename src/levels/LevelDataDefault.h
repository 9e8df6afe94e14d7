#pragma once
#include <string>

#include "levels/LevelDataScene.h"

namespace Levels {

/// The level data of every level of the game: a scene level with the identifier analytics events
/// name it by.
class LevelDataDefault : public LevelScenes::LevelDataScene {
public:
    /// Designer value: the level's identifier in analytics events.
    std::string analyticsId = "undefined";

    const std::string& AnalyticsId() const { return analyticsId; }
};

}  // namespace Levels
