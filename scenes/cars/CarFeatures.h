#pragma once
// Puts the moving features on a garage car's named parts (CarKit.h): the headlights (Farlar) with a
// visible beam in front of each lamp, the hazard controller (FlashMain) with a sweeping group of
// flashers per side, the sunroof's hinges and slide (SunRoof) with its servo, the folding hard-top's
// panels, hinges and boot lid (BMWRoof), and the strut that follows a gull-wing door (DMCSideDoor).
// Parts a car lacks are skipped.
namespace cabin {
class SceneObject;
}  // namespace cabin

void AttachCarFeatures(cabin::SceneObject& car);

class MenuEngine;
// The garage's roof button: the roof control on "MainCanvas", bound to the floating sunroof icon.
void AttachRoofControl(cabin::SceneObject& mainCanvas, MenuEngine& garage);
