#include "traffic/AiRightTrigger.h"

#include "traffic/CarBody.h"

// No lower bound: the physics pairs every leave with an enter, so the count cannot run below 0.
void AiRightTrigger::OnTriggerEnter(cabin::Collider& other) {
  if (CarBody::IsCountedBody(other)) ++carCount;
}

void AiRightTrigger::OnTriggerExit(cabin::Collider& other) {
  if (CarBody::IsCountedBody(other)) --carCount;
}
