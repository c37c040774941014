#pragma once
// Inside render only: a camera's 3-D view into a surface, with OpenGL when there is one.

namespace engine {
class Camera;
class RenderTexture;
} // namespace engine

namespace engine::detail {

// Clears by the camera's flags and draws what it sees. Without OpenGL: the sky's colours or
// the background colour only, and one error in the log for the run.
void drawView(Camera& camera, RenderTexture& target);

} // namespace engine::detail
