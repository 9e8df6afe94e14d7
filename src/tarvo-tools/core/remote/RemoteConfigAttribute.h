#pragma once
#include <span>
#include <string>
#include <string_view>

namespace TarvoTools::RemoteConfigs {

/// Marks a static field as settable from the remote configuration service. Declared once, at
/// namespace scope in the file that defines the field:
///
///     const RemoteConfigAttribute interEvery{"InterEvery", "Minimal time before interstitial",
///                                            &Advertisement::showAdsEvery};
///
/// so every remotely settable value is listed where it lives, never in a central hand list. The
/// remote-settings component reads `All()` when it initialises.
class RemoteConfigAttribute {
public:
    /// The field's type, which decides how a served text is read.
    enum class Kind { Int, Float, Bool, String };

    RemoteConfigAttribute(std::string key, std::string description, int* field);
    RemoteConfigAttribute(std::string key, std::string description, float* field);
    RemoteConfigAttribute(std::string key, std::string description, bool* field);
    RemoteConfigAttribute(std::string key, std::string description, std::string* field);
    ~RemoteConfigAttribute();
    RemoteConfigAttribute(const RemoteConfigAttribute&) = delete;
    RemoteConfigAttribute& operator=(const RemoteConfigAttribute&) = delete;

    const std::string& key() const { return key_; }
    const std::string& description() const { return description_; }
    Kind kind() const { return kind_; }
    /// "Int", "Float", "Bool" or "String".
    std::string_view typeName() const;
    /// The field's current value as text ("45", "0.5", "True", …).
    std::string ValueText() const;
    /// Parses `text` by the field's type (32-bit integer, invariant float with '.', "true"/"false"
    /// in any case, a string as is) and writes the field; on a parse failure the field keeps its
    /// value and false is returned.
    bool SetFromText(std::string_view text) const;

    /// Every live attribute, in registration order.
    static std::span<const RemoteConfigAttribute* const> All();

private:
    RemoteConfigAttribute(std::string key, std::string description, Kind kind, void* field);

    std::string key_;
    std::string description_;
    Kind kind_;
    void* field_;
};

/// Marks a static function to call after every fetch of the remote settings.
class OnRemoteConfigsUpdatedAttribute {
public:
    explicit OnRemoteConfigsUpdatedAttribute(void (*method)());
    ~OnRemoteConfigsUpdatedAttribute();
    OnRemoteConfigsUpdatedAttribute(const OnRemoteConfigsUpdatedAttribute&) = delete;
    OnRemoteConfigsUpdatedAttribute& operator=(const OnRemoteConfigsUpdatedAttribute&) = delete;

    void Invoke() const { method_(); }

    static std::span<const OnRemoteConfigsUpdatedAttribute* const> All();

private:
    void (*method_)();
};

}  // namespace TarvoTools::RemoteConfigs
