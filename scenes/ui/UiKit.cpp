/*
 * Builds the common pieces of the game's screens in code: canvases, placed or stretched elements,
 * labels, panels, icons, buttons and setting rows. The small functions make one object or add one
 * component, and the larger ones are put together from them. Each row or button returns pointers
 * to its parts, which belong to the scene objects, so they hold only as long as those objects do.
 * Throughout, one image per control takes the pointer, and what is drawn over it lets presses
 * through.
 */
#include "scenes/ui/UiKit.h"

#include <charconv>
#include <utility>

#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/CanvasScaler.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Slider.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/Toggle.h"

using cabin::Vec2;
using cabin::Vec4;

namespace ui {
namespace {

// Room for the longest 64-bit number with a sign, or a fixed-point value that fits the buffer.
constexpr size_t kNumberChars = 32;

// The caption takes the row's left part, the control its right part.
constexpr float kCaptionShare = 0.55f;

// Only the row's size is used, since the result is placed inside the row and the row's own
// position already applies. A share of 0.45 in a row 1000 wide gives 450, flush with the right
// edge.
Place RightPart(const Place& row, float share) {
  const float width = row.size.x * share;
  return {{1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {width, row.size.y}};
}

Place LeftPart(const Place& row, float share) {
  return {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {row.size.x * share, row.size.y}};
}

}  // namespace

// Takes the reference size and match from UiStyle, so that every canvas made here scales alike.
cabin::SceneObject& ScreenCanvas(std::string_view name, int sortingOrder) {
  cabin::SceneObject& canvas = cabin::CreateObject(name);
  canvas.AddComponent<cabin::Canvas>().sortingOrder = sortingOrder;
  auto& scaler = canvas.AddComponent<cabin::CanvasScaler>();
  scaler.referenceResolution = UiStyle::kReference;
  scaler.matchWidthOrHeight = UiStyle::kMatchWidthOrHeight;
  return canvas;
}

cabin::SceneObject& Element(std::string_view name, cabin::SceneObject& parent, const Place& place) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  cabin::RectTransform::Of(o).Place(place.anchor, place.pivot, place.at, place.size);
  return o;
}

// Stretches with the parent instead of having a size of its own, so it follows when the parent is
// resized.
cabin::SceneObject& Filling(std::string_view name, cabin::SceneObject& parent, Vec4 margins) {
  cabin::SceneObject& o = cabin::CreateObject(name, &parent);
  cabin::RectTransform::Of(o).Stretch(margins);
  return o;
}

cabin::Text& Label(cabin::SceneObject& o, std::string_view text, float size, cabin::TextAnchor alignment,
                   const Vec4& colour) {
  auto& t = o.AddComponent<cabin::Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = alignment;
  t.color = colour;
  // Text too long for its box runs on in one line, so the caller has to choose a wide enough place
  // or a smaller size.
  t.wrap = false;
  // A label often lies over a button or a row, and as a pointer target it would take the press
  // meant for that control.
  t.raycastTarget = false;
  return t;
}

// A label for figures that change often: write to it with SetNumber, which replaces the characters
// in place.
cabin::Text& NumberLabel(cabin::SceneObject& o, float size, cabin::TextAnchor alignment, const Vec4& colour) {
  cabin::Text& t = Label(o, "", size, alignment, colour);
  // SetNumber never writes more than this many characters, so the room asked for here is enough
  // for any value.
  t.Reserve(kNumberChars, 1);
  t.text.assign(1, '0');
  return t;
}

void SetNumber(cabin::Text& label, long long value) {
  char buffer[kNumberChars];
  // Cannot fail, as the longest value, the lowest negative one, takes 20 of the 32 characters. No
  // terminator is written, so the length comes from the end pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  label.text.assign(buffer, static_cast<size_t>(result.ptr - buffer));
}

// Shows a fixed number of decimals: 3.14159 with two becomes 3.14.
void SetNumber(cabin::Text& label, double value, int decimals) {
  char buffer[kNumberChars];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // The sign, the point and the decimals count towards the 32 characters too: 1e30 with two
  // decimals needs 34 and ends up here.
  if (result.ec != std::errc()) {
    label.text.assign(1, '-');  // too large to show: a dash, never a cut-off figure
    return;
  }
  label.text.assign(buffer, static_cast<size_t>(result.ptr - buffer));
}

// With blocksPointer the image catches presses even where its colour is fully clear, which
// ToggleRow relies on.
cabin::Image& Backdrop(cabin::SceneObject& o, const Vec4& colour, bool blocksPointer) {
  auto& img = o.AddComponent<cabin::Image>();
  img.color = colour;
  img.raycastTarget = blocksPointer;
  return img;
}

// Takes the pointer, so a press on an empty part of the panel does not reach what lies behind it.
cabin::SceneObject& Panel(std::string_view name, cabin::SceneObject& parent, const Place& place,
                          const Vec4& colour) {
  cabin::SceneObject& panel = Element(name, parent, place);
  Backdrop(panel, colour, true);
  return panel;
}

cabin::Image& Icon(cabin::SceneObject& o, std::shared_ptr<cabin::Texture> picture, const Vec4& tint,
                   bool takesPointer) {
  auto& img = o.AddComponent<cabin::Image>();
  img.texture = std::move(picture);
  img.color = tint;
  img.raycastTarget = takesPointer;
  return img;
}

// Replaces the whole colour, so a tint given to Icon lasts only until the first call.
void ShowIconState(cabin::Image& icon, bool on, bool enabled) {
  icon.color = UiStyle::IconColour(on, enabled);
}

ButtonParts LabelledButton(std::string_view name, cabin::SceneObject& parent, const Place& place,
                           std::string_view caption, std::function<void()> operation) {
  ButtonParts parts;
  cabin::SceneObject& o = Element(name, parent, place);
  parts.object = &o;
  // The button's own image is the pointer target, because the caption over it lets presses
  // through.
  parts.image = &Backdrop(o, UiStyle::kButton, true);
  parts.button = &o.AddComponent<cabin::Button>();
  parts.button->onClick.AddListener(std::move(operation));
  cabin::SceneObject& text = Filling("Caption", o);
  parts.caption = &Label(text, caption, UiStyle::kButtonSize, cabin::TextAnchor::MiddleCenter);
  return parts;
}

ButtonParts IconButton(std::string_view name, cabin::SceneObject& parent, const Place& place,
                       std::shared_ptr<cabin::Texture> picture, std::function<void()> operation) {
  ButtonParts parts;
  cabin::SceneObject& o = Element(name, parent, place);
  parts.object = &o;
  // Starts in the off colour; a button that stands for something switched on needs a ShowIconState
  // call after the build.
  parts.image = &Icon(o, std::move(picture), UiStyle::kIconOff, true);
  parts.button = &o.AddComponent<cabin::Button>();
  parts.button->onClick.AddListener(std::move(operation));
  return parts;
}

ToggleRowParts ToggleRow(std::string_view name, cabin::SceneObject& parent, const Place& place,
                         std::string_view caption, bool on, std::function<void(bool)> changed) {
  ToggleRowParts parts;
  cabin::SceneObject& row = Element(name, parent, place);
  parts.row = &row;
  // The whole row takes the click: a clear catcher under the caption and the box.
  Backdrop(row, Vec4(0.0f), true);
  cabin::SceneObject& text = Element("Caption", row, LeftPart(place, kCaptionShare));
  parts.caption = &Label(text, caption);

  // In a row 80 high the box is 56 square, and the margin of 0.18 on each side leaves a mark of
  // about 36.
  const float side = place.size.y * 0.7f;
  cabin::SceneObject& box = Element("Box", row, {{1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {side, side}});
  Backdrop(box, UiStyle::kTrack, false);
  cabin::SceneObject& mark = Filling("Mark", box, Vec4(side * 0.18f));
  parts.mark = &Backdrop(mark, UiStyle::kFill, false);

  parts.toggle = &row.AddComponent<cabin::Toggle>();
  parts.toggle->graphic = *parts.mark;
  parts.toggle->SetIsOnWithoutNotify(on);
  // Added after the starting state is set, so building the row never calls changed.
  parts.toggle->onValueChanged.AddListener(std::move(changed));
  return parts;
}

// The caption and the bar share the row, and only the bar reacts to the pointer, unlike ToggleRow,
// where the whole row does.
SliderRowParts SliderRow(std::string_view name, cabin::SceneObject& parent, const Place& place,
                         std::string_view caption, float min, float max, float value,
                         std::function<void(float)> changed) {
  SliderRowParts parts;
  cabin::SceneObject& row = Element(name, parent, place);
  parts.row = &row;
  // Slightly narrower than the caption of a toggle row, to keep a gap before the bar: in a row
  // 1000 wide the caption takes 500, the bar 450, and 50 stay free.
  cabin::SceneObject& text = Element("Caption", row, LeftPart(place, kCaptionShare - 0.05f));
  parts.caption = &Label(text, caption);

  Place track = RightPart(place, 1.0f - kCaptionShare);
  // The bar is thinner than its row: 24 in a row 80 high, which also makes the handle 24 wide.
  track.size.y = place.size.y * 0.3f;
  cabin::SceneObject& bar = Element("Slider", row, track);
  Backdrop(bar, UiStyle::kTrack, true);
  // The fill and the handle each get an area of the bar's full size as parent, and the slider
  // moves them within it.
  cabin::SceneObject& fillArea = Filling("Fill Area", bar);
  cabin::SceneObject& fill = Filling("Fill", fillArea);
  Backdrop(fill, UiStyle::kFill, false);
  cabin::SceneObject& handleArea = Filling("Handle Area", bar);
  cabin::SceneObject& handle = Filling("Handle", handleArea);
  Backdrop(handle, UiStyle::kText, false);

  cabin::Slider& slider = bar.AddComponent<cabin::Slider>();
  slider.fillRect = cabin::RectTransform::Of(fill);
  slider.handleRect = cabin::RectTransform::Of(handle);
  // The range comes before the value, so the value is set against the real limits.
  slider.SetRange(min, max);
  slider.SetValueWithoutNotify(value);
  // The handle's anchors follow the value; this is its width, and how far it stands out of the bar.
  cabin::RectTransform::Of(handle).SetSizeDelta({track.size.y, track.size.y});
  // Added last, so neither the range nor the starting value set above can call changed.
  slider.onValueChanged.AddListener(std::move(changed));
  parts.slider = &slider;
  return parts;
}

}  // namespace ui
