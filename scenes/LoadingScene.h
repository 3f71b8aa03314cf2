#pragma once
// The loading scene (build index 2, named "Loading" for --scene) that every change between the garage and the
// drive passes through: a dark screen with a rev-counter gauge whose needle shows the background load of the
// scene named under "LName".
void BuildLoadingScene();
