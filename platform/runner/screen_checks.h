#pragma once
// What a script can check of the screen as a player sees it, drawn as `vornhollow shot` draws
// it (the cameras' views, then the overlay canvases):
//
//   screen-size W H             the screen (and every canvas) laid out for W × H pixels
//   expect-readable [MINPX]     every text shown stands out at least 4.5:1 from what is behind
//                               its glyphs (WCAG's contrast ratio), shows all of its words in
//                               its box, keeps 4 pixels from the edges of the button it labels,
//                               and is at least MINPX pixels high when given; no banner on the
//                               screen lies over a text shown or a button
//   expect-apart PATH CONTROLS [MARGIN]
//                               what the meshes under PATH draw (the arms and the held gun)
//                               covers none of the controls under CONTROLS (buttons, touch
//                               areas, the stick) nor comes within MARGIN pixels of them, and
//                               those controls cover none of each other
//   expect-clear PATH OTHER     no image or text shown under PATH lies over one under OTHER
//   expect-lit PATH MEAN SPREAD what the meshes under PATH draw (the arms in the view) is not
//                               near-black and shows its form: the mean luma of those pixels
//                               (0..1) is at least MEAN, and the luma of their brightest tenth
//                               exceeds that of their darkest tenth by at least SPREAD
//
// Each failure names the widget and the figure ("Canvas/Shop/Lock/Label: contrast 1.3:1").

#include "runner/script_host.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::runner {

const std::vector<ScriptHost::Command>& screenCheckCommands();

// The problems of the texts on the screen now, one line each.
std::vector<std::string> readabilityProblems(float minTextPixels);
// The problems of meshes over controls (or within `margin` pixels of them) and of controls over
// each other.
std::vector<std::string> overlapProblems(GameObject& meshes, GameObject& controls, int margin = 0);
// The images and texts shown under `first` that lie over any shown under `second`.
std::vector<std::string> clashProblems(GameObject& first, GameObject& second);
// The problems of how lit the pixels the meshes under `meshes` draw in the 3-D view look.
std::vector<std::string> shadingProblems(GameObject& meshes, float minMean, float minSpread);

} // namespace engine::runner
