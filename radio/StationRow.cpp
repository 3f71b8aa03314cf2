/*
 * Returns a function that builds one row under the parent it is given: the strip, the box with its
 * tick inside, the label, and last the RadioToggle that ties box and label together. RadioPicker
 * calls it once per station, then fills in the label, the number and the tick.
 */
#include "radio/StationRow.h"

#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/Toggle.h"
#include "radio/RadioToggle.h"

namespace {

const cabin::Vec4 kRowColour(0.1f, 0.12f, 0.15f, 0.85f);
const cabin::Vec4 kBoxColour(0.85f, 0.87f, 0.9f, 1.0f);
const cabin::Vec4 kTickColour(0.0f, 0.8f, 0.2f, 1.0f);

cabin::Image& Panel(const char* name, cabin::SceneObject& parent, cabin::Vec2 at, cabin::Vec2 size,
                    const cabin::Vec4& colour) {
  cabin::SceneObject& object = cabin::CreateObject(name, &parent);
  cabin::RectTransform::Of(object).Place({0.0f, 0.5f}, {0.0f, 0.5f}, at, size);
  cabin::Image& image = object.AddComponent<cabin::Image>();
  image.color = colour;
  return image;
}

}  // namespace

namespace StationRow {

cabin::Prefab Prefab() {
  return [](cabin::SceneObject* parent) -> cabin::SceneObject& {
    cabin::SceneObject& row = cabin::CreateObject("StationRow", parent);
    // At 68 high, rows placed RadioPicker::kRowSpacing (75) apart keep a gap of 7.
    cabin::RectTransform::Of(row).Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {600.0f, 68.0f});
    row.AddComponent<cabin::Image>().color = kRowColour;

    cabin::Image& box = Panel("Check", row, {14.0f, 0.0f}, {48.0f, 48.0f}, kBoxColour);
    // Centred in the box: 8 + 32 leaves 8 of the 48.
    cabin::Image& tick = Panel("Tick", box.gameObject(), {8.0f, 0.0f}, {32.0f, 32.0f}, kTickColour);
    // Lets a press on the tick reach the box behind it, which carries the Toggle.
    tick.raycastTarget = false;
    cabin::Toggle& toggle = box.gameObject().AddComponent<cabin::Toggle>();
    toggle.graphic = &tick;

    cabin::SceneObject& labelObject = cabin::CreateObject("Label", &row);
    cabin::RectTransform::Of(labelObject).Place({0.0f, 0.5f}, {0.0f, 0.5f}, {80.0f, 0.0f}, {500.0f, 60.0f});
    cabin::Text& label = labelObject.AddComponent<cabin::Text>();
    label.fontSize = 30.0f;
    label.alignment = cabin::TextAnchor::MiddleLeft;
    label.wrap = false;
    label.raycastTarget = false;

    // Belongs on the row itself, because RadioPicker looks for it there with GetComponent.
    RadioToggle& choice = row.AddComponent<RadioToggle>();
    choice.iam = &toggle;
    choice.RadioName = &label;
    return row;
  };
}

}  // namespace StationRow
