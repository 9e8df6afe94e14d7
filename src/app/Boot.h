#pragma once
#include <filesystem>
#include <string>

namespace app {

/// Boot order: the start-up hooks, the content of `assets`, then the persistent scene "Main".
/// Returns an error text, empty on success.
std::string Boot(const std::filesystem::path& assets);
/// Destroys every scene and object after the loop has ended, so the process may boot again.
void Shutdown();

}  // namespace app
