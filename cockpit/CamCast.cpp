/*
 * Advances percent before placing the object, so that both the position and the look direction use
 * this frame's value.
 */
#include "cockpit/CamCast.h"

#include "cabin/Time.h"

void CamCast::Update() {
  percent += cabin::Time::deltaTime() * speed;
  cabin::Transform& t = transform();
  PlaceOnNodePath(t, Path, percent);
  if (cabin::SceneObject* target = LookAtTarget.Get())
    t.LookAt(target->transform().position());
  else if (lookLine)
    t.LookAt(NodePathPoint(Path, percent + 0.01f));
}
