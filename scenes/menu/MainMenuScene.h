#pragma once
// The garage scene "MainMenu" (build index 0): the showroom with the car list, and "MainCanvas"
// with the garage, its game services, panels and keys.
inline constexpr int kMainMenuIndex = 0;

void BuildMainMenu();
