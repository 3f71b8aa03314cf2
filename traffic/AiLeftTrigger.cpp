#include "traffic/AiLeftTrigger.h"

#include "traffic/CarBody.h"

// No lower bound: the physics pairs every leave with an enter, so the count cannot run below 0.
void AiLeftTrigger::OnTriggerEnter(cabin::Collider& other) {
  if (CarBody::IsCountedBody(other)) ++carCount;
}

void AiLeftTrigger::OnTriggerExit(cabin::Collider& other) {
  if (CarBody::IsCountedBody(other)) --carCount;
}
