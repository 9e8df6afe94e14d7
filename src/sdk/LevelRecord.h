#pragma once
#include <cstdint>
#include <string>

namespace QuillSDK {

class AnalyticsManager;

/// The SDK's own record of one level, for code that reports levels to the SDK directly: its
/// progression name and the manager its events go through.
class LevelRecord {
public:
    LevelRecord(AnalyticsManager& manager, std::string name) : manager_(&manager), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void Started() const;
    void Passed() const;
    void Failed() const;

    /// "Level_0001" for level 1: the progression name of a level number.
    static std::string NameOf(std::int32_t number);

private:
    AnalyticsManager* manager_;
    std::string name_;
};

}  // namespace QuillSDK
