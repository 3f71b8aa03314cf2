#pragma once
// Small builders for the game's screens, in the shared style (UiStyle.h): a canvas, placed elements,
// labels (with an allocation-free number), panels, buttons bound to an operation, icon buttons,
// toggle rows and slider rows. Each returns what the caller wires into its components; operations
// are bound through a Ref, so a control whose component is gone does nothing.
#include <functional>
#include <memory>
#include <string_view>

#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/ui/TextAnchor.h"
#include "scenes/ui/UiStyle.h"

namespace cabin {
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
class Toggle;
struct Texture;
}  // namespace cabin

namespace ui {

// Where an element sits in its parent: a point anchor, the element's pivot on it, the offset of the
// pivot from the anchor and the size, all in canvas units.
struct Place {
  cabin::Vec2 anchor{0.5f};
  cabin::Vec2 pivot{0.5f};
  cabin::Vec2 at{0.0f};
  cabin::Vec2 size{100.0f};
};
// The same point for anchor and pivot: "top-left corner at (30, -30) from the top-left corner".
inline Place Corner(cabin::Vec2 corner, cabin::Vec2 at, cabin::Vec2 size) {
  return {corner, corner, at, size};
}
inline Place Centred(cabin::Vec2 size, cabin::Vec2 at = cabin::Vec2(0.0f)) {
  return {cabin::Vec2(0.5f), cabin::Vec2(0.5f), at, size};
}

// A screen canvas at the reference resolution. The drive's HUD is the one named "Canvas".
cabin::SceneObject& ScreenCanvas(std::string_view name, int sortingOrder = 0);

// A child with a rectangle at place.
cabin::SceneObject& Element(std::string_view name, cabin::SceneObject& parent, const Place& place);
// A child spanning its parent, inset by margins (left, bottom, right, top).
cabin::SceneObject& Filling(std::string_view name, cabin::SceneObject& parent,
                            cabin::Vec4 margins = cabin::Vec4(0.0f));

// A one-line label on o that takes no pointer.
cabin::Text& Label(cabin::SceneObject& o, std::string_view text, float size = UiStyle::kBodySize,
                   cabin::TextAnchor alignment = cabin::TextAnchor::MiddleLeft,
                   const cabin::Vec4& colour = UiStyle::kText);
// A label for a number that changes while the game runs: it starts at "0" with room for any 64-bit
// number, so SetNumber never allocates.
cabin::Text& NumberLabel(cabin::SceneObject& o, float size = UiStyle::kFigureSize,
                         cabin::TextAnchor alignment = cabin::TextAnchor::MiddleRight,
                         const cabin::Vec4& colour = UiStyle::kText);
// Writes a whole number, or a number with a fixed count of decimals, into a label in place.
void SetNumber(cabin::Text& label, long long value);
void SetNumber(cabin::Text& label, double value, int decimals);

// A flat colour behind what o holds. A panel that blocks the pointer keeps touches off what lies
// under it (the drive's pedals under a pause menu); a plate behind a HUD figure lets them through.
cabin::Image& Backdrop(cabin::SceneObject& o, const cabin::Vec4& colour, bool blocksPointer);
// A panel: an element with a pointer-blocking backdrop.
cabin::SceneObject& Panel(std::string_view name, cabin::SceneObject& parent, const Place& place,
                          const cabin::Vec4& colour = UiStyle::kPanel);
// A picture on o, tinted (white: the picture's own colours; the icon colours for state).
cabin::Image& Icon(cabin::SceneObject& o, std::shared_ptr<cabin::Texture> picture,
                   const cabin::Vec4& tint = UiStyle::kIconOff, bool takesPointer = false);
// Colours an icon white (off), green (on) or grey (disabled).
void ShowIconState(cabin::Image& icon, bool on, bool enabled = true);

// An operation of a component, called through a Ref: once the component is destroyed, nothing.
template <typename T>
std::function<void()> Operation(T& target, void (T::*operation)()) {
  return [ref = cabin::Ref<T>(target), operation] {
    if (T* t = ref.Get()) (t->*operation)();
  };
}
template <typename T, typename Arg>
std::function<void(Arg)> Operation(T& target, void (T::*operation)(Arg)) {
  return [ref = cabin::Ref<T>(target), operation](Arg value) {
    if (T* t = ref.Get()) (t->*operation)(value);
  };
}
// The same with a fixed argument: a row of choice buttons calling Pick(0), Pick(1), ...
template <typename T, typename Arg>
std::function<void()> Operation(T& target, void (T::*operation)(Arg), Arg argument) {
  return [ref = cabin::Ref<T>(target), operation, argument] {
    if (T* t = ref.Get()) (t->*operation)(argument);
  };
}

struct ButtonParts {
  cabin::SceneObject* object = nullptr;
  cabin::Button* button = nullptr;
  cabin::Image* image = nullptr;   // the face: plate colour, or the icon
  cabin::Text* caption = nullptr;  // null on an icon button
};
// A plate with a caption that calls operation when clicked.
ButtonParts LabelledButton(std::string_view name, cabin::SceneObject& parent, const Place& place,
                           std::string_view caption, std::function<void()> operation);
// A picture that calls operation when clicked; its tint is the icon state (white to start).
ButtonParts IconButton(std::string_view name, cabin::SceneObject& parent, const Place& place,
                       std::shared_ptr<cabin::Texture> picture, std::function<void()> operation);

struct ToggleRowParts {
  cabin::SceneObject* row = nullptr;
  cabin::Toggle* toggle = nullptr;
  cabin::Image* mark = nullptr;  // shown while on
  cabin::Text* caption = nullptr;
};
// A caption on the left and an on/off box on the right; changed gets the new state.
ToggleRowParts ToggleRow(std::string_view name, cabin::SceneObject& parent, const Place& place,
                         std::string_view caption, bool on, std::function<void(bool)> changed);

struct SliderRowParts {
  cabin::SceneObject* row = nullptr;
  cabin::Slider* slider = nullptr;
  cabin::Text* caption = nullptr;
};
// A caption on the left and a slider from min to max on the right; changed gets each new value.
SliderRowParts SliderRow(std::string_view name, cabin::SceneObject& parent, const Place& place,
                         std::string_view caption, float min, float max, float value,
                         std::function<void(float)> changed);

}  // namespace ui
