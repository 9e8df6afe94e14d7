/*
 * Forwards a level's start, pass and fail to its manager, which must outlive the record.
 */
#include "sdk/LevelRecord.h"

#include <cstdio>

#include "sdk/AnalyticsManager.h"

namespace QuillSDK {

void LevelRecord::Started() const { manager_->LevelStarted(name_); }
void LevelRecord::Passed() const { manager_->LevelPassed(name_); }
void LevelRecord::Failed() const { manager_->LevelFailed(name_); }

std::string LevelRecord::NameOf(std::int32_t number) {
    char text[24];
    // Pads to four digits but never cuts: 12 gives "Level_0012", 12345 gives "Level_12345".
    std::snprintf(text, sizeof text, "Level_%04d", number);
    return text;
}

}  // namespace QuillSDK
