#pragma once
#include "brisk/patterns/Singleton.h"

namespace BriskPools {

/// The scene singleton under which every pool keeps the holder of its inactive copies. A pool that
/// finds none creates it.
class Manager : public BriskKit::DesignPatterns::Singleton<Manager> {};

}  // namespace BriskPools
