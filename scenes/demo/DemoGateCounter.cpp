#include "scenes/demo/DemoGateCounter.h"

#include "cabin/Physics.h"

void DemoGateCounter::OnTriggerEnter(cabin::Collider& other) {
  if (!other.gameObject().CompareTag("DemoCar")) return;
  ++entries_;
  ++inside_;
}

void DemoGateCounter::OnTriggerExit(cabin::Collider& other) {
  if (other.gameObject().CompareTag("DemoCar")) --inside_;
}
