#pragma once
// Canvases into pictures. A canvas drawn into a surface fills it with its rectangle; widgets
// are drawn in hierarchy order (later siblings on top), each where its RectTransform and
// Transform put it (as hit-testing reads them), rotation included. Inactive objects, disabled
// Images and Texts, and everything under a disabled Canvas are not drawn. A RectMask2D clips
// its widget and what is under it to the widget's rectangle.

#include "engine/math/color.h"

namespace engine {

class Camera;
class Canvas;
class RenderTexture;
class Text;
struct TextStyle;

// The canvas and everything under it, over what the surface holds.
void drawCanvas(Canvas& canvas, RenderTexture& target);

// The screen's picture: the background (black), then every enabled camera without a target
// surface in order of depth, then the screen-overlay canvases in sorting order. The surface
// stands for the screen while it is drawn (cameras' Render() draws into it). A host drawing the
// cameras' views into a framebuffer of its own (Camera::setScreenViewDrawer) passes a clear
// background and lays the surface over the views.
void drawScreen(RenderTexture& screen, Color background = Color::black());
// Its two halves: the background and the cameras' views, then the overlay canvases over what
// the surface holds (a checker draws the views once and the canvases many times).
void drawScreenViews(RenderTexture& screen, Color background = Color::black());
void drawScreenOverlays(RenderTexture& screen);

// The style a Text is drawn in (its font, size, alignment, wrapping), in its canvas's units.
TextStyle textStyleOf(const Text& text);
// The same into `style`, every field set: a style kept between frames keeps its family's buffer.
void textStyleOf(const Text& text, TextStyle& style);

// Has cameras draw the canvases they see (ScreenSpaceCamera and WorldSpace canvases naming
// them as worldCamera) after their 3-D view. registerUiClasses() calls it.
void enableCanvasDrawing();

} // namespace engine
