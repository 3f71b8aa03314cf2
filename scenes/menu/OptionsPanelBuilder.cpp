/*
 * Builds the options panel and its station list, and hooks them up to the pause menu or the
 * garage. The controls are laid out row by row and call methods of one Options component, which in
 * turn receives references to the markers, toggle, slider and panels it works with.
 * BuildOptionsPanel does the shared work and leaves everything hidden; the pause and garage
 * variants differ in how the panel is opened and closed.
 */
#include "scenes/menu/OptionsPanelBuilder.h"

#include <string>
#include <string_view>

#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectMask.h"
#include "cabin/ui/ScrollRect.h"
#include "cabin/ui/Slider.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/Toggle.h"
#include "menu/MenuEngine.h"
#include "menu/Options.h"
#include "menu/PickColor.h"
#include "menu/StoredOptions.h"
#include "radio/RadioPicker.h"
#include "radio/StationRow.h"
#include "radio/StationSet.h"
#include "road/GameText.h"
#include "road/GameTexts.h"
#include "scenes/ui/UiKit.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

const Vec2 kPanelSize{1560.0f, 960.0f};
constexpr float kLeft = 60.0f;      // captions from the panel's left edge
constexpr float kChoices = 430.0f;  // choice buttons from the panel's left edge
constexpr float kChoiceWidth = 300.0f;
// Controls in the rows are 96 high, so this step leaves a gap of 22 between them.
constexpr float kRowStep = 118.0f;
const Vec4 kChosen{0.13f, 0.55f, 0.27f, 1.0f};
const Vec4 kSheet{0.05f, 0.06f, 0.09f, 0.97f};  // opaque enough to hide the pause menu under it

// A label whose text follows the chosen language.
cabin::Text& Translated(cabin::SceneObject& o, std::string_view id, float size, cabin::TextAnchor align) {
  // The label starts with the text for the current language, and the GameText component keeps the
  // id so that the text can be looked up again. The id is copied into a string because a
  // string_view doesn't own its characters.
  cabin::Text& text = ui::Label(o, GameTexts::Get(id), size, align);
  o.AddComponent<GameText>().textId = std::string(id);
  return text;
}

// Offsets are measured from the panel's top edge with y up, hence negative: row 0 is at -150 and
// row 3 at -504.
float RowY(int row) { return -150.0f - kRowStep * static_cast<float>(row); }

void Caption(cabin::SceneObject& panel, int row, std::string_view id) {
  cabin::SceneObject& o =
      ui::Element("Caption", panel, ui::Corner({0.0f, 1.0f}, {kLeft, RowY(row)}, {360, 96}));
  Translated(o, id, UiStyle::kBodySize, cabin::TextAnchor::MiddleLeft);
}

// A button whose plate fades green while its choice is the stored one.
PickColor& Choice(cabin::SceneObject& panel, int row, int column, std::string_view id,
                  std::function<void()> operation) {
  // The column moves the button right by one button width plus the gap; column 0 starts at
  // kChoices.
  const float x = kChoices + (kChoiceWidth + UiStyle::kGap) * static_cast<float>(column);
  ui::ButtonParts b =
      ui::LabelledButton(id, panel, ui::Corner({0.0f, 1.0f}, {x, RowY(row)}, {kChoiceWidth, 96}),
                         GameTexts::Get(id), std::move(operation));
  b.caption->fontSize = UiStyle::kBodySize;
  b.caption->gameObject().AddComponent<GameText>().textId = std::string(id);
  PickColor& marker = b.object->AddComponent<PickColor>();
  marker.ActiveColor = kChosen;
  marker.InactiveColor = UiStyle::kButton;
  // The marker lives on the button's object, and callers store a reference to it in Options, which
  // needs it to show the current choice.
  return marker;
}

// Lays out a row of choices where a button's column is also the value handed to the picker: in the
// steering row, "options.arrows" is third and calls PickController with 2. Markers are appended in
// the same order, so for a list that starts empty the marker's index equals that value. Reordering
// the ids therefore changes what the buttons select.
template <typename Arg>
void Choices(cabin::SceneObject& panel, int row, std::initializer_list<std::string_view> ids,
             Options& options, void (Options::*pick)(Arg), std::vector<cabin::Ref<PickColor>>& markers) {
  int column = 0;
  for (std::string_view id : ids) {
    markers.push_back(&Choice(panel, row, column, id, ui::Operation(options, pick, column)));
    ++column;
  }
}

// The station list in the panel's place: the rows (built by the RadioPicker when first shown) in a
// scrolling view, and a button back to the options.
cabin::SceneObject& BuildStationList(cabin::SceneObject& canvas, Options& options) {
  cabin::SceneObject& list = ui::Panel("RadioStations", canvas, ui::Centred(kPanelSize), kSheet);
  cabin::SceneObject& title = ui::Element("Title", list, ui::Corner({0.5f, 1.0f}, {0, -30}, {1200, 90}));
  Translated(title, "options.stations", UiStyle::kTitleSize, cabin::TextAnchor::MiddleCenter);
  cabin::SceneObject& view = ui::Element("View", list, ui::Corner({0.5f, 1.0f}, {0, -140}, {700, 660}));
  cabin::SceneObject& rows = ui::Element("Rows", view, ui::Corner({0.5f, 1.0f}, {0, 0}, {600, 35 * 75}));
  // The mask clips the rows to the view: the content is 35 * 75 = 2625 high and the view only 660.
  view.AddComponent<cabin::RectMask>();
  auto& scroll = view.AddComponent<cabin::ScrollRect>();
  scroll.content = &cabin::RectTransform::Of(rows);
  ui::Backdrop(view, Vec4(0.0f, 0.0f, 0.0f, 0.25f), true);

  cabin::SceneObject& templ = cabin::Instantiate(StationSet::Default(), &list);
  templ.SetActive(false);  // a template to copy from, never a playing set
  auto& picker = list.AddComponent<RadioPicker>();
  // The picker gets the template set, the prefab for a row and the parent for the rows; no rows
  // are made here.
  picker.RadioParent = templ;
  picker.RadioObjer = StationRow::Prefab();
  picker.MenuParent = rows;

  // Uses the same toggle as the options panel's stations button, so one method handles both going
  // to the list and coming back.
  ui::ButtonParts back = ui::LabelledButton("Back", list, ui::Corner({0.5f, 0.0f}, {0, 40}, {420, 110}),
                                            GameTexts::Get("options.close"),
                                            ui::Operation(options, &Options::ToggleRAdioStations));
  back.caption->gameObject().AddComponent<GameText>().textId = "options.close";
  list.SetActive(false);
  return list;
}

}  // namespace

// An empty close gets a default that hides the panel. The caller receives pointers to objects that
// belong to the scene, and the panel starts inactive, so somebody has to switch on the object
// holding Options to show it.
OptionsPanel BuildOptionsPanel(cabin::SceneObject& canvas, std::function<void()> close) {
  OptionsPanel built;
  cabin::SceneObject& root = ui::Filling("Options", canvas);
  Options& options = root.AddComponent<Options>();
  built.options = &options;
  cabin::SceneObject& panel = ui::Panel("Sheet", root, ui::Centred(kPanelSize), kSheet);
  cabin::SceneObject& title = ui::Element("Title", panel, ui::Corner({0.5f, 1.0f}, {0, -30}, {1200, 90}));
  Translated(title, "options.title", UiStyle::kTitleSize, cabin::TextAnchor::MiddleCenter);

  Caption(panel, 0, "options.steering");
  Choices(panel, 0, {"options.tilt", "options.wheel", "options.arrows"}, options, &Options::PickController,
          options.Controllers);
  Caption(panel, 1, "options.quality");
  Choices(panel, 1, {"options.low", "options.medium", "options.high"}, options, &Options::PickQuality,
          options.Qualities);
  Caption(panel, 2, "options.cabin");
  // Unlike the rows above, these are three independent switches, so each has its own marker field
  // instead of a place in a list.
  options.Hands = &Choice(panel, 2, 0, "options.hands", ui::Operation(options, &Options::ToggleHands, 1));
  options.Mirrors =
      &Choice(panel, 2, 1, "options.mirrors", ui::Operation(options, &Options::ToggleMirrors, 1));
  options.Mute = &Choice(panel, 2, 2, "options.mute", ui::Operation(options, &Options::ToggleMute, 1));

  // The row starts from the stored setting. The callback ignores the new value it is given and
  // calls Options, which holds the toggle itself through the field set below. The Ref is checked
  // at the time of the call, so nothing happens if Options is gone by then.
  ui::ToggleRowParts bloom = ui::ToggleRow(
      "Bloom", panel, ui::Corner({0.0f, 1.0f}, {kLeft, RowY(3)}, {700, 96}), GameTexts::Get("options.bloom"),
      StoredOptions::Bloom() == 1, [ref = cabin::Ref<Options>(options)](bool) {
        if (Options* o = ref.Get()) o->Bloomer();
      });
  bloom.caption->gameObject().AddComponent<GameText>().textId = "options.bloom";
  options.Bloom = bloom.toggle;
  // Shares row 3 with the bloom toggle. That one ends at 760; this one starts at 820 and is 680
  // wide, so it ends at 1500, leaving the same margin of 60 on the right as on the left.
  ui::SliderRowParts sens =
      ui::SliderRow("Sensitivity", panel, ui::Corner({0.0f, 1.0f}, {kLeft + 760.0f, RowY(3)}, {680, 96}),
                    GameTexts::Get("options.sensitivity"), StoredOptions::kSensMin, StoredOptions::kSensMax,
                    StoredOptions::Sens(), [ref = cabin::Ref<Options>(options)](float) {
                      if (Options* o = ref.Get()) o->SensDepolizer();
                    });
  sens.caption->gameObject().AddComponent<GameText>().textId = "options.sensitivity";
  options.Sensitivity = sens.slider;

  Caption(panel, 4, "options.language");
  Choices(panel, 4, {"options.lang.zh", "options.lang.en", "options.lang.tr"}, options,
          &Options::PickLanguage, options.Languages);

  ui::ButtonParts stations = ui::LabelledButton(
      "Stations", panel, ui::Corner({0.0f, 0.0f}, {kLeft, 40}, {520, 110}),
      GameTexts::Get("options.stations"), ui::Operation(options, &Options::ToggleRAdioStations));
  stations.caption->gameObject().AddComponent<GameText>().textId = "options.stations";
  // Must come before close is moved into the button below. The capture is a Ref rather than a
  // plain reference, so a press after root is destroyed does nothing.
  if (!close)
    close = [ref = cabin::Ref<cabin::SceneObject>(root)] {
      if (cabin::SceneObject* o = ref.Get()) o->SetActive(false);
    };
  ui::ButtonParts closer =
      ui::LabelledButton("Close", panel, ui::Corner({1.0f, 0.0f}, {-kLeft, 40}, {420, 110}),
                         GameTexts::Get("options.close"), std::move(close));
  closer.caption->gameObject().AddComponent<GameText>().textId = "options.close";

  // The list is a child of the canvas, beside root and not under it, so hiding one doesn't hide
  // the other. Options is given both the list and the sheet to switch between them.
  built.stations = &BuildStationList(canvas, options);
  options.RadioStations = built.stations;
  options.Sheet = panel;
  built.sheet = &panel;
  // Hidden last, once the controls are built and wired.
  root.SetActive(false);
  return built;
}

// The button only switches the options object on; the pause panel stays active beneath the sheet.
void AddOptionsButton(cabin::SceneObject& pausePanel, Options& options) {
  ui::ButtonParts b = ui::LabelledButton(
      "OptionsButton", pausePanel, ui::Corner({1.0f, 1.0f}, {-30, -40}, {260, 96}),
      GameTexts::Get("options.title"), [ref = cabin::Ref<cabin::SceneObject>(options.gameObject())] {
        if (cabin::SceneObject* o = ref.Get()) o->SetActive(true);
      });
  b.caption->gameObject().AddComponent<GameText>().textId = "options.title";
}

OptionsPanel BuildPauseOptions(cabin::SceneObject& canvas) {
  const OptionsPanel built = BuildOptionsPanel(canvas);
  // The pause menu has to be on the canvas already, since it is found by path. Without it the
  // options are still built and returned, but no button is added to open them.
  if (cabin::Transform* pause = canvas.transform().FindChild("PauseMenu/Panel"))
    AddOptionsButton(pause->gameObject(), *built.options);
  return built;
}

OptionsPanel BuildGarageOptions(cabin::SceneObject& canvas, MenuEngine& garage) {
  // Passing an operation replaces the default close, so the close button goes through the garage's
  // own toggle. The garage is given the object that holds Options, which is the root of the panel
  // and starts hidden.
  const OptionsPanel built = BuildOptionsPanel(canvas, ui::Operation(garage, &MenuEngine::ToggleOptions));
  garage.Options = &built.options->gameObject();
  return built;
}
