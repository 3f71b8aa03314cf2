#pragma once
// How the traffic sensors recognise what entered them. A car's body is one of its solid colliders
// below the root; the player is recognised by the collider's own object.
namespace cabin {
class Collider;
}
class AIC;

class CarBody {
 public:
  // The traffic car whose body this is: a solid collider with a parent whose root carries an AIC.
  static AIC* TrafficCar(const cabin::Collider& c);
  // The player's car: the collider's own object carries the player vehicle.
  static bool IsPlayer(const cabin::Collider& c);
  // What the side sensors count: a solid collider whose root carries a traffic car or the player.
  static bool IsCountedBody(const cabin::Collider& c);
  static bool IsAccidentZone(const cabin::Collider& c);
};
