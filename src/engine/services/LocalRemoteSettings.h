#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/RemoteSettings.h"

namespace engine::services {

/// The local back-end of the remote settings: `Start()` reads "remote-config.json" of the persistent
/// data folder (or the file set with `SetRemoteConfigFile`), shaped
/// `{"configs": {"InterEvery": "45"}, "abTestId": "", "abVariantId": ""}`; the values become ready on
/// the first `Tick()` after it, one frame later, as a served fetch would, and the update listeners run
/// then. A missing data-folder file serves nothing; a broken file, or a chosen one that is missing, is
/// one error naming the file and serves nothing.
class LocalRemoteSettings final : public RemoteSettings {
public:
    static constexpr std::string_view FileName = "remote-config.json";

    /// The one back-end of the application.
    static LocalRemoteSettings& Shared();

    /// Reads this file instead of the data folder's (the `--remote-config` flag); empty goes back
    /// to the data folder's. Takes effect at the next `Start()`.
    void SetRemoteConfigFile(std::filesystem::path path) { file_ = std::move(path); }
    /// The file `Start()` reads.
    std::filesystem::path RemoteConfigFile() const;

    /// Reads the file and asks for readiness on the next tick. A second start while started does
    /// nothing.
    void Start() override;
    bool IsStarted() const { return started_; }
    /// Once per frame (the game-analytics component's update): the first tick after `Start()` makes
    /// the values ready and runs the update listeners.
    void Tick() override;
    /// Back to not started and not ready, values and listeners forgotten (tests, shutdown); the file
    /// choice is kept.
    void Reset();

    bool IsRemoteConfigsReady() const override { return ready_; }
    std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view fallback) const override;
    std::string ABTestId() const override { return ready_ ? abTestId_ : std::string(); }
    std::string ABTestVariantId() const override { return ready_ ? abVariantId_ : std::string(); }
    int AddOnRemoteConfigsUpdated(Listener listener) override;
    void RemoveOnRemoteConfigsUpdated(int id) override;

private:
    /// Reads `path`: the values, or an error text naming what is wrong.
    std::string Read(const std::filesystem::path& path);

    std::filesystem::path file_;
    bool started_ = false;
    bool ready_ = false;
    std::map<std::string, std::string, std::less<>> configs_;
    std::string abTestId_;
    std::string abVariantId_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine::services
