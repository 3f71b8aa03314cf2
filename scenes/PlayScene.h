#pragma once
// "PlayScene", the drive (build index 1): the pooled road with its scenery, signs and pick-ups, the
// road session on "RoadEngine", the HUD canvas "Canvas", sun, sky and fog, and the main camera.
//
// Everything a drive needs is built here, once: no object is created while the drive runs.
// The player car and the traffic pool come from their own builders, called from BuildPlayScene().
constexpr int kPlaySceneIndex = 1;

void BuildPlayScene();
