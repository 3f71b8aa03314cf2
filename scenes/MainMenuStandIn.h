#pragma once
// A plain "MainMenu" for as long as the garage is not built: a title and one button that starts a
// new drive through the loading scene, as the garage's start button will. Registered only when no
// other "MainMenu" is.
void BuildMainMenuStandIn();
