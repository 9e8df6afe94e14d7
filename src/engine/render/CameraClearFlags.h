#pragma once

namespace engine {

/// What a camera fills its target with before drawing: the sky, one colour, only a fresh depth
/// buffer (drawing over what an earlier camera left), or nothing at all.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

}  // namespace engine
