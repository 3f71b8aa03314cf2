/*
 * Builds the rows in a routine that waits for the end of the frame after each one, then looks up
 * the set and the menu again and stops if either is gone. Child x of the set becomes row x and
 * station number x.
 */
#include "radio/RadioPicker.h"

#include "cabin/ui/Text.h"
#include "cabin/ui/Toggle.h"
#include "radio/RadioToggle.h"
#include "road/ProfileStore.h"

void RadioPicker::Start() {
  const cabin::SceneObject* menu = MenuParent.Get();
  if (!menu || menu->transform().childCount() > 0 || !RadioParent || !RadioObjer) return;
  StartRoutine(BuildRows());
}

cabin::Routine RadioPicker::BuildRows() {
  for (int x = 0;; ++x) {
    cabin::SceneObject* stations = RadioParent.Get();
    cabin::SceneObject* menu = MenuParent.Get();
    if (!stations || !menu || x >= stations->transform().childCount()) co_return;
    const std::string& label = stations->transform().GetChild(x)->gameObject().name();

    cabin::SceneObject& row = cabin::Instantiate(RadioObjer);
    row.transform().SetPosition(transform().position());
    row.transform().SetParent(&menu->transform(), true);
    // Row 0 sits at 0, row 2 at -150.
    row.transform().SetLocalPosition(cabin::Vec3(0.0f, -kRowSpacing * static_cast<float>(x), 0.0f));
    row.transform().SetLocalScale(cabin::Vec3(1.0f));
    if (RadioToggle* toggle = row.GetComponent<RadioToggle>()) {
      if (cabin::Text* name = toggle->RadioName.Get()) name->text = label;
      // Must come before SetIsOn: the listener writes under radioNo, which would still be the
      // default 0.
      toggle->radioNo = x;
      // May call RadioToggler, which then writes what is already stored.
      if (cabin::Toggle* box = toggle->iam.Get())
        box->SetIsOn(ProfileStore::HasKey(ProfileStore::RadioKey(x)));
    }
    co_await cabin::EndOfFrame{};
  }
}
