#pragma once
// A trigger gate that counts the demo cars passing through it.
#include "cabin/Component.h"

class DemoGateCounter : public cabin::Component {
 public:
  void OnTriggerEnter(cabin::Collider& other) override;
  void OnTriggerExit(cabin::Collider& other) override;
  int entries() const { return entries_; }
  int inside() const { return inside_; }

 private:
  int entries_ = 0;
  int inside_ = 0;
};
