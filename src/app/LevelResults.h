#pragma once

namespace app {

/// Counts the levels a run finishes, from the level states' class-wide events: a level is won when
/// it enters its outro and lost when it enters its lose state; it is over once it starts unloading.
/// Listens from construction to destruction.
class LevelResults {
public:
    LevelResults();
    ~LevelResults();
    LevelResults(const LevelResults&) = delete;
    LevelResults& operator=(const LevelResults&) = delete;

    int won() const { return won_; }
    int lost() const { return lost_; }
    /// Levels won or lost so far.
    int played() const { return won_ + lost_; }
    /// Levels that have finished and started unloading (their result screens are over).
    int unloaded() const { return unloaded_; }

private:
    void OnWon() { ++won_; }
    void OnLost() { ++lost_; }
    void OnUnload() { ++unloaded_; }

    int won_ = 0;
    int lost_ = 0;
    int unloaded_ = 0;
};

}  // namespace app
