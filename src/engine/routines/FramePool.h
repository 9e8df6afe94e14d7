#pragma once
#include <cstddef>

namespace engine::routines {

/// Storage for routines' coroutine frames. Frames are taken from free lists of a few size classes
/// (64 bytes to 4 KiB, powers of two) and go back to them when the routine ends, so routines started
/// in play reuse the frames of earlier ones instead of asking the heap each time. A class whose list
/// is empty takes a new block of frames from the heap, kept for the rest of the run; frames past the
/// largest class come from the heap directly. Under AddressSanitizer every frame comes from the heap,
/// so that use after the end of a routine is still caught. Safe from any thread.
void* AllocateFrame(std::size_t size);
/// Gives back a frame of `AllocateFrame`; `size` is the size it was asked for.
void FreeFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::routines
