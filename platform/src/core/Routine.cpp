/*
 * Turns an awaited delay into a wait kind and an absolute deadline. Seconds follows game time,
 * RealSeconds the unscaled clock. Even a zero delay suspends.
 */
#include "cabin/Routine.h"

#include "cabin/Time.h"

namespace cabin {

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  wait = RoutineWait::Seconds;
  resumeAt = Time::time() + static_cast<double>(s.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
  wait = RoutineWait::RealSeconds;
  resumeAt = Time::unscaledTime() + static_cast<double>(s.seconds);
  return {};
}

}  // namespace cabin
