#pragma once
// What the engine knows about a component's class: which per-frame hooks it has, and whether it is a
// T for each T that GetComponent<T> was asked about. AddComponent<T> records the class once; look-ups
// then answer from a byte per (class, T) instead of a dynamic_cast per component per call.
#include <array>
#include <concepts>
#include <cstdint>

namespace cabin {

class Component;

// A class inherits a hook when naming it finds the do-nothing one in Component. A hook the class
// declares itself, even out of reach (private), is its own.
template <typename T>
concept InheritsUpdate = requires {
  { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <typename T>
concept InheritsLateUpdate = requires {
  { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};
template <typename T>
concept InheritsFixedUpdate = requires {
  { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};

// Bits of ComponentType::hooks: the frame phases whose hook the class overrides. The world only
// calls a class in the phases it has.
enum ComponentHooks : uint8_t {
  kHookUpdate = 1,
  kHookLateUpdate = 2,
  kHookFixedUpdate = 4,
  kAllHooks = kHookUpdate | kHookLateUpdate | kHookFixedUpdate,
};

class ComponentType {
 public:
  template <typename T>
  static const ComponentType& Of() {
    static const ComponentType type(HooksOf<T>());
    return type;
  }

  uint8_t hooks() const { return hooks_; }

  // Whether sample, an object of this class, is a T. The first answer for each T is remembered.
  template <typename T>
  bool Is(const Component& sample) const {
    const uint32_t query = QueryIndex<T>();
    if (query >= kQueries) return dynamic_cast<const T*>(&sample) != nullptr;
    uint8_t& answer = answers_[query];
    if (answer == kUnknown) answer = dynamic_cast<const T*>(&sample) ? kYes : kNo;
    return answer == kYes;
  }

 private:
  enum : uint8_t { kUnknown = 0, kYes = 1, kNo = 2 };
  // Far more types than the game ever asks for; beyond that, look-ups cast as before.
  static constexpr uint32_t kQueries = 512;

  explicit ComponentType(uint8_t hooks) : hooks_(hooks) {}

  template <typename T>
  static constexpr uint8_t HooksOf() {
    return static_cast<uint8_t>((InheritsUpdate<T> ? 0 : kHookUpdate) |
                                (InheritsLateUpdate<T> ? 0 : kHookLateUpdate) |
                                (InheritsFixedUpdate<T> ? 0 : kHookFixedUpdate));
  }

  template <typename T>
  static uint32_t QueryIndex() {
    static const uint32_t index = NextQueryIndex();
    return index;
  }
  static uint32_t NextQueryIndex();

  uint8_t hooks_;
  mutable std::array<uint8_t, kQueries> answers_{};
};

}  // namespace cabin
