/*
 * OnEnable refills the timer, and the first frame that finds it spent hides the object.
 */
#include "ambience/waitndisable.h"

#include "cabin/SceneObject.h"
#include "cabin/Time.h"

void waitndisable::OnEnable() { timer = kShowSeconds; }

void waitndisable::Update() {
  if (timer > 0.0f)
    timer -= cabin::Time::deltaTime();
  else
    gameObject().SetActive(false);
}
