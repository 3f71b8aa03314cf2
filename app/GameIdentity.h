#pragma once
// Cabin Road's name where the engine needs one: the window title, the folder of the profile and of an
// installed game's data, the profile's file name, the table every data folder of the game holds, and
// the name of a local player whom the system does not name.
// main() applies it before anything else; tests that start the game's pieces apply it too.
namespace cabin {
struct AppIdentity;
}  // namespace cabin

const cabin::AppIdentity& GameIdentity();
void UseGameIdentity();
