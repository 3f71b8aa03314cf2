#pragma once
// An advert event handler bound to a placement through a Ref: the SDK may answer after the
// placement's scene has gone, and such an answer is only logged.
#include <functional>

#include "cabin/Log.h"
#include "cabin/Ref.h"

template <typename T>
std::function<void()> AdEventHandler(const cabin::Ref<T>& placement, void (T::*handler)(),
                                     const char* droppedLine) {
  return [placement, handler, droppedLine] {
    if (T* p = placement.Get())
      (p->*handler)();
    else
      cabin::Log(droppedLine);
  };
}
