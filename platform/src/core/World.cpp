/*
 * Owns the scene objects and takes their components through awake, enable, start, the update
 * hooks, disable and destroy. A component attached outside a build to an active object awakes at
 * once; during a build, or on a staged object, it waits in pendingAwake_. Enabling puts it into
 * the hook lists and the start list, and its hooks run only once RunStarts has started it. Destroy
 * calls are queued for DestroyPending and requested loads for ProcessSceneLoads, while LoadNow
 * switches scenes within the call.
 */
#include "cabin/World.h"

#include <algorithm>
#include <cstdlib>

#include "SceneRegistry.h"
#include "cabin/Component.h"
#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "core/StructureChanges.h"

namespace cabin {

// One coroutine and its state. Slots are held by pointer, so a slot's address stays valid while
// routines_ grows. A coroutine cannot be destroyed while it is running, so stopping it then only
// sets stopped, and the code that resumed it destroys it once control returns.
struct World::RoutineSlot {
  unsigned long long id = 0;
  Routine::Handle handle;
  Component* owner = nullptr;
  // The frame in which it last gave up control; most waits need a later frame than this.
  long long suspendedFrame = 0;
  bool running = false;
  bool stopped = false;
};

namespace {
World* currentWorld = nullptr;

// Index into World::hooked_ of each hook bit.
constexpr int kUpdateList = 0, kLateUpdateList = 1, kFixedUpdateList = 2;
// Entries stand in the order of the list indices above.
constexpr uint8_t kListHook[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};

// A component without a type is entered in all three lists.
uint8_t HooksOf(const Component& c) { return c.type() ? c.type()->hooks() : uint8_t{kAllHooks}; }
}  // namespace

// Runs hook on each component of a list in creation order. A component switched on or off meanwhile
// joins or leaves the list at its place and the cursor moves with it, so the others are each visited
// once; one made meanwhile has not started and waits for the next frame.
template <typename Hook>
void World::RunHook(int list, Hook hook) {
  const std::vector<Component*>& components = hooked_[list];
  // Signed because the cursor can drop to -1: when the component at index 0 removes itself, the
  // loop's increment brings it back to 0, where the next one now stands.
  std::ptrdiff_t& at = hookCursor_[list];
  hookRunning_[list] = true;
  for (at = 0; at < static_cast<std::ptrdiff_t>(components.size()); ++at) {
    Component& c = *components[static_cast<size_t>(at)];
    if (c.started_) hook(c);
  }
  hookRunning_[list] = false;
}

void World::SetInHookLists(Component& c, bool in) {
  const uint8_t hooks = HooksOf(c);
  for (int list = 0; list < 3; ++list) {
    if (!(hooks & kListHook[list])) continue;
    std::vector<Component*>& components = hooked_[list];
    // Each list is sorted by order_, so a binary search finds the place both for inserting and for
    // removing.
    const auto place =
        std::lower_bound(components.begin(), components.end(), c.order_,
                         [](const Component* o, unsigned long long order) { return o->order_ < order; });
    const std::ptrdiff_t index = place - components.begin();
    // With the cursor at 3, an insertion at 3 or before pushes the current component to 4, so the
    // cursor follows. Removing index 3 itself sets the cursor to 2, and the next increment visits
    // the component that slid into 3. Changes past the cursor need no correction.
    const bool moves = hookRunning_[list] && index <= hookCursor_[list];
    if (in) {
      components.insert(place, &c);
      if (moves) ++hookCursor_[list];
    } else if (place != components.end() && *place == &c) {
      components.erase(place);
      if (moves) --hookCursor_[list];
    }
  }
}

World::World() {
  NoteStructureChange();
  // The first world made stays current until it is destroyed; a second one made meanwhile does not
  // take over.
  if (!currentWorld) currentWorld = this;
  objects_.reserve(1024);
  components_.reserve(4096);
  for (auto& list : hooked_) list.reserve(1024);
}

World::~World() {
  NoteStructureChange();
  // Coroutines go first, while the components their local state may point to still exist.
  for (auto& slot : routines_)
    if (slot->handle) slot->handle.destroy();
  routines_.clear();
  // Tear down without callbacks: the game is over. The objects leave the list and each other before
  // any is deleted, so a destructor reaches no object already freed through the list or a parent.
  for (auto& o : objects_) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  std::vector<std::unique_ptr<SceneObject>> leaving;
  leaving.swap(objects_);
  for (auto& o : leaving) o.reset();
  if (currentWorld == this) currentWorld = nullptr;
}

World& World::Current() {
  if (!currentWorld) {
    Log("engine: no world exists (create an Engine first)");
    std::abort();
  }
  return *currentWorld;
}

World* World::CurrentOrNull() { return currentWorld; }

SceneObject& World::Create(std::string name, SceneObject* parent) {
  NoteStructureChange();
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *object;
  // A child of a staged object is staged too, even when it is made outside the staging build.
  o.staged_ = stagingBuild_ || (parent && parent->staged_);
  // Serials grow with creation; the tag lists are sorted by them.
  o.serial_ = ++objectSerial_;
  objects_.push_back(std::move(object));
  if (parent) {
    // Linked directly, without SetParent: the local values stay as they are and count from the
    // parent, and OnParentChanged is not called.
    o.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o.transform_);
  }
  return o;
}

// Returns true the first time a pair of object name and message is seen and remembers it, so a
// repeat gets false.
bool World::FirstUnheard(std::string_view objectName, std::string_view message) {
  for (const auto& [object, name] : unheard_)
    if (object == objectName && name == message) return false;
  unheard_.emplace_back(std::string(objectName), std::string(message));
  return true;
}

// Returns the first match in creation order. Staged objects stay hidden except while a staging
// build runs, when its own code must find what it has just made.
SceneObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name_ == name && (!o->staged_ || stagingBuild_) && o->activeInHierarchy()) return o.get();
  return nullptr;
}

const std::vector<SceneObject*>* World::Tagged(std::string_view tag) const {
  for (const TagList& list : tags_)
    if (list.tag == tag) return &list.objects;
  return nullptr;
}

std::vector<SceneObject*>* World::Tagged(std::string_view tag) {
  for (TagList& list : tags_)
    if (list.tag == tag) return &list.objects;
  return nullptr;
}

void World::Tag(SceneObject& object) {
  const std::string& tag = object.tag_;
  std::vector<SceneObject*>* list = Tagged(tag);
  if (!list) {
    tags_.push_back(TagList{tag, {}});
    list = &tags_.back().objects;
    list->reserve(64);  // objects tagged mid-drive (accident zones) then join without allocating
  }
  // Sorted by serial rather than by time of tagging: with objects 2 and 7 listed, tagging object 5
  // puts it between them. Searches by tag thus meet objects in creation order, as a scan of
  // objects_ would.
  const auto at =
      std::upper_bound(list->begin(), list->end(), object.serial_,
                       [](unsigned long long serial, const SceneObject* o) { return serial < o->serial_; });
  list->insert(at, &object);
}

// Looks in the list of the tag the object carries now, so it must run before tag_ is changed, and
// Tag after.
void World::Untag(SceneObject& object) {
  std::vector<SceneObject*>* list = Tagged(object.tag_);
  if (list) list->erase(std::remove(list->begin(), list->end(), &object), list->end());
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  // Untagged objects are found by scanning objects_ instead of through a tag list.
  if (tag == SceneObject::kUntagged) {
    for (const auto& o : objects_)
      if (o->tag_ == tag && Findable(*o)) return o.get();
    return nullptr;
  }
  if (const auto* tagged = Tagged(tag))
    for (SceneObject* o : *tagged)
      if (Findable(*o)) return o;
  return nullptr;
}

// Appends to out without clearing it, so results of several calls can be gathered.
void World::FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  if (tag == SceneObject::kUntagged) {
    for (const auto& o : objects_)
      if (o->tag_ == tag && Findable(*o)) out.push_back(o.get());
    return;
  }
  if (const auto* tagged = Tagged(tag))
    for (SceneObject* o : *tagged)
      if (Findable(*o)) out.push_back(o);
}

// ---------------------------------------------------------------- lifecycle

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // Builds nest and only the outermost end goes on: at depth 2 the first call returns, the second
  // awakes the components. A call without a matching BeginBuild does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Awake every component of the finished build whose object is active, in creation order.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i];
    // Staged components keep waiting here until SwitchToScene clears their flag and ends another
    // build.
    if (c->owner_->staged_) continue;
    if (!c->awoken_ && c->owner_->activeInHierarchy()) Awaken(*c);
  }
  // Components of inactive objects leave the list as well, although not awoken: ActivateTree
  // awakes them when their object is switched on.
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                     [](Component* c) { return !c->owner_->staged_; }),
                      pendingAwake_.end());
}

void World::OnComponentAttached(Component& c) {
  NoteStructureChange();
  components_.push_back(&c);
  if (building() || c.owner_->staged_) {
    pendingAwake_.push_back(&c);
    return;
  }
  // On an inactive object nothing happens yet; ActivateTree awakes the component later.
  if (c.owner_->activeInHierarchy()) Awaken(c);
}

void World::Awaken(Component& c) {
  // Set before the callback, so that an Awake which switches its own object off and on does not
  // awake the component a second time.
  c.awoken_ = true;
  c.Awake();
  // Checked after Awake, which may have switched the component or its object off.
  if (c.enabled_ && c.owner_->activeInHierarchy()) NotifyEnable(c);
}

void World::NotifyEnable(Component& c) {
  // The flag pairs the callbacks: OnEnable is not repeated without an OnDisable between, and
  // NotifyDisable passes over components that never heard OnEnable.
  if (c.enableNotified_) return;
  c.enableNotified_ = true;
  // Flag and lists are settled before OnEnable runs, so a component that switches itself off in
  // there is taken out again properly.
  SetInHookLists(c, true);
  if (!c.started_) {
    // A component switched off and on before its Start is listed twice. RunStarts starts it at the
    // first entry, skips the second because started_ is set, and drops both.
    pendingStart_.push_back(&c);
    startDue_ = true;
  }
  c.OnEnable();
}

void World::NotifyDisable(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  SetInHookLists(c, false);
  c.OnDisable();
}

void World::OnEnabledChanged(Component& c) {
  NoteStructureChange();
  if (c.owner_->staged_ || building()) return;  // handled when the build is awoken
  if (c.enabled_) {
    if (c.owner_->activeInHierarchy()) {
      if (!c.awoken_)
        Awaken(c);
      else
        NotifyEnable(c);
    }
  } else {
    NotifyDisable(c);
  }
}

void World::OnActiveChanged(SceneObject& o, bool wasActive) {
  NoteStructureChange();
  // Compares activity in the whole hierarchy: flipping an object's own flag below an inactive
  // parent changes nothing, and no callback runs.
  const bool now = o.activeInHierarchy();
  if (!wasActive && now) ActivateTree(o);
  if (wasActive && !now) DeactivateTree(o);
}

void World::ActivateTree(SceneObject& o) {
  // An object whose own flag is off keeps its whole branch inactive, so the walk stops here.
  if (!o.activeSelf_) return;
  if (!o.staged_) {
    // Goes by index and reads the size each time, because callbacks may add components and move
    // the array.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (!c.awoken_) {
        // During a build the component waits in pendingAwake_ for EndBuild.
        if (!building()) Awaken(c);
      } else if (c.enabled_) {
        NotifyEnable(c);
      }
    }
  }
  for (int i = 0; i < o.transform_.childCount(); ++i) ActivateTree(o.transform_.GetChild(i)->gameObject());
}

// Runs on an object that was active in the hierarchy and is not any more, and on each descendant
// whose own flag is on (the others were already off and heard nothing then).
void World::DeactivateTree(SceneObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    NotifyDisable(c);
    // Routines end with the object's activity, even those of components already switched off.
    // Switching off a single component, by contrast, leaves its routines running.
    StopRoutinesOf(c);
  }
  for (int i = 0; i < o.transform_.childCount(); ++i) {
    SceneObject& child = o.transform_.GetChild(i)->gameObject();
    if (child.activeSelf_) DeactivateTree(child);
  }
}

void World::RunStarts() {
  // A component can only become due by being switched on (NotifyEnable), so with none switched on
  // since the last pass, the ones waiting here are all still off.
  if (!startDue_) return;
  // Cleared before the loop, so a component switched on by a Start raises it again and is not lost
  // to the early return.
  startDue_ = false;
  // Start may enable or create more components; they join the list and start in the same pass.
  bool startedAny = false;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_ || !c->enableNotified_) continue;
    // Marked before Start runs, so switching itself off and on in there does not queue it again.
    c->started_ = true;
    pendingStart_[i] = nullptr;
    startedAny = true;
    c->Start();
  }
  // Components switched off before their Start wait here; with nothing started, nothing leaves.
  if (!startedAny) return;
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](Component* c) { return !c || c->started_; }),
                      pendingStart_.end());
}

void World::RunUpdates() {
  RunHook(kUpdateList, [](Component& c) { c.Update(); });
}

void World::RunLateUpdates() {
  RunHook(kLateUpdateList, [](Component& c) { c.LateUpdate(); });
}

void World::RunFixedUpdates() {
  RunHook(kFixedUpdateList, [](Component& c) { c.FixedUpdate(); });
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  // Release hands over the coroutine, so from here on each path has to destroy it or store it in a
  // slot.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.owner_->activeInHierarchy()) {
    Log("engine: routine not started, object '" + owner.owner_->name() + "' is inactive");
    h.destroy();
    return {};
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = ++nextRoutineId_;
  slot->handle = h;
  slot->owner = &owner;
  RoutineSlot& s = *slot;
  routines_.push_back(std::move(slot));
  const RoutineId id{s.id};
  RoutineSlot* raw = &s;
  // The routine runs at once, up to its first wait, inside this call. The running flag keeps
  // StopRoutine from destroying it under its own feet and ResumeRoutines from dropping its slot.
  raw->running = true;
  raw->suspendedFrame = Time::frameCount();
  h.resume();
  raw->running = false;
  raw->suspendedFrame = Time::frameCount();
  // Finished or stopped during that first run: the coroutine is destroyed now, while the slot
  // stays until the next ResumeRoutines clears it out. The caller still gets an id, which then
  // matches nothing left to stop.
  if (h.done() || raw->stopped) {
    h.destroy();
    raw->handle = {};
    raw->stopped = true;
  }
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& slot : routines_)
    if (slot->id == id.value && !slot->stopped) {
      slot->stopped = true;
      // A routine that stops itself is running at this point, so it is only marked; StartRoutine
      // or ResumeRoutines destroys it when it next yields.
      if (!slot->running && slot->handle) {
        slot->handle.destroy();
        slot->handle = {};
      }
    }
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& slot : routines_)
    if (slot->owner == &owner && !slot->stopped) {
      slot->stopped = true;
      if (!slot->running && slot->handle) {
        slot->handle.destroy();
        slot->handle = {};
      }
    }
}

size_t World::routineCount() const {
  size_t n = 0;
  for (const auto& slot : routines_)
    if (!slot->stopped) ++n;
  return n;
}

void World::ResumeRoutines(RoutineWait phase, double gameTime, double realTime) {
  const long long frame = Time::frameCount();
  // The count is fixed up front: routines started during the pass have already had their first run
  // in StartRoutine and wait for a later pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot* s = routines_[i].get();
    if (s->stopped || !s->handle) continue;
    const auto& promise = s->handle.promise();
    bool due = false;
    switch (promise.wait) {
      case RoutineWait::NextFrame:
        due = phase == RoutineWait::NextFrame && frame > s->suspendedFrame;
        break;
      case RoutineWait::Seconds:
        // Needs both a later frame and the time: suspended in frame 10 with resumeAt 5.0, it stays
        // asleep in frame 11 at 4.99 and resumes in frame 12 at 5.01. A wait of zero seconds
        // therefore still lasts until the next frame.
        due = phase == RoutineWait::NextFrame && frame > s->suspendedFrame && gameTime >= promise.resumeAt;
        break;
      case RoutineWait::RealSeconds:
        due = phase == RoutineWait::NextFrame && frame > s->suspendedFrame && realTime >= promise.resumeAt;
        break;
      case RoutineWait::EndOfFrame:
        // No frame check, so a routine started in this frame can still wait for its end. The loop
        // passes each slot once, so waiting for the end of frame again lasts until the next such
        // pass.
        due = phase == RoutineWait::EndOfFrame;
        break;
      case RoutineWait::None:
        due = phase == RoutineWait::NextFrame;
        break;
    }
    if (!due) continue;
    s->running = true;
    s->handle.resume();
    // The vector may have grown while the routine ran; re-fetch the slot.
    s = routines_[i].get();
    s->running = false;
    s->suspendedFrame = frame;
    // Covers a routine that ran to its end and one that was stopped while it ran, whose
    // destruction was put off until now.
    if (s->handle.done() || s->stopped) {
      s->handle.destroy();
      s->handle = {};
      s->stopped = true;
    }
  }
  // Slots are removed only after the loop, so its indices hold. One that is still running belongs
  // to a call further up the stack and is kept.
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(),
                     [](const std::unique_ptr<RoutineSlot>& s) { return s->stopped && !s->running; }),
      routines_.end());
}

// ---------------------------------------------------------------- destruction

void World::Destroy(SceneObject& object) {
  // The mark makes a second call harmless. The object itself stays alive until DestroyPending.
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  NoteStructureChange();
  destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
  // A component queued twice would be deleted at its first entry and touched again at the second.
  if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), &component) ==
      componentDestroyQueue_.end())
    componentDestroyQueue_.push_back(&component);
}

void World::MarkSurvivesLoads(SceneObject& object) {
  // The mark goes on the root, since SwitchToScene looks only at roots; marking a child thus keeps
  // its whole tree.
  object.transform_.root().gameObject().surviveLoads_ = true;
}

// Lists an object before its descendants and includes inactive ones.
void World::CollectTree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (int i = 0; i < o.transform_.childCount(); ++i)
    CollectTree(o.transform_.GetChild(i)->gameObject(), out);
}

void World::ReallyDestroy(std::vector<SceneObject*>& doomed) {
  NoteStructureChange();
  // Callbacks first, while every doomed object still exists.
  for (SceneObject* o : doomed) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      NotifyDisable(c);
      StopRoutinesOf(c);
    }
  }
  // A separate pass, so each doomed component has had its OnDisable before the first OnDestroy.
  // Components that never awoke do not hear it.
  for (SceneObject* o : doomed)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
  // The mark lets the lists below be swept once with a cheap test, instead of searching doomed for
  // each entry.
  for (SceneObject* o : doomed) o->dying_ = true;
  const auto dying = [](Component* c) { return c && c->owner_->dying_; };
  // Entries are blanked here and squeezed out at the end, after the destructors have run.
  std::replace_if(components_.begin(), components_.end(), dying, nullptr);
  for (auto& list : hooked_) list.erase(std::remove_if(list.begin(), list.end(), dying), list.end());
  std::replace_if(pendingStart_.begin(), pendingStart_.end(), dying, nullptr);
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dying), pendingAwake_.end());
  for (SceneObject* o : doomed) {
    Transform* parent = o->transform_.parent_;
    // Only the top of a doomed tree has to leave a living parent's list; links among the doomed
    // are cut below.
    if (parent && !parent->gameObject().dying_) {
      auto& siblings = parent->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform_), siblings.end());
    }
  }
  for (SceneObject* o : doomed) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  // The doomed leave the world's list before the first is deleted, then go in creation order: a
  // destructor that looks through the list meets only objects that live on.
  std::vector<std::unique_ptr<SceneObject>> leaving;
  leaving.reserve(doomed.size());
  // Closes the gaps and keeps the order: of A, B, C, D with B dying, A stays, C moves to index 1,
  // D to index 2, and the list shrinks to 3.
  size_t kept = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i]->dying_)
      leaving.push_back(std::move(objects_[i]));
    else if (kept++ != i)
      objects_[kept - 1] = std::move(objects_[i]);
  }
  objects_.resize(kept);
  for (auto& o : leaving) o.reset();
  components_.erase(std::remove(components_.begin(), components_.end(), static_cast<Component*>(nullptr)),
                    components_.end());
  pendingStart_.erase(
      std::remove(pendingStart_.begin(), pendingStart_.end(), static_cast<Component*>(nullptr)),
      pendingStart_.end());
}

void World::DestroyPending() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  NoteStructureChange();
  // Single components first: their objects live on.
  std::vector<Component*> components;
  // The queue is emptied first, so components destroyed by the callbacks below wait for the next
  // call.
  components.swap(componentDestroyQueue_);
  for (Component* c : components) {
    SceneObject* o = c->owner_;
    // This also holds for an object marked by a callback earlier in this loop, because
    // destroyQueue_ is taken only after it.
    if (o->destroyPending_) continue;  // goes with its object
    NotifyDisable(*c);
    StopRoutinesOf(*c);
    if (c->awoken_) c->OnDestroy();
    std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
    for (auto& list : hooked_) list.erase(std::remove(list.begin(), list.end(), c), list.end());
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), c), pendingAwake_.end());
    // Off the object's list before its destructor runs, which then finds every sibling in place.
    auto& list = o->components_;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (at != list.end()) {
      // Moved out first, so the component is deleted at the end of this block, once its entry is
      // gone.
      const std::unique_ptr<Component> leaving = std::move(*at);
      list.erase(at);
    }
  }
  components_.erase(std::remove(components_.begin(), components_.end(), static_cast<Component*>(nullptr)),
                    components_.end());
  pendingStart_.erase(
      std::remove(pendingStart_.begin(), pendingStart_.end(), static_cast<Component*>(nullptr)),
      pendingStart_.end());

  std::vector<SceneObject*> roots;
  roots.swap(destroyQueue_);
  std::vector<SceneObject*> doomed;
  for (SceneObject* root : roots) {
    // Skip objects already collected as descendants of another doomed root.
    if (std::find(doomed.begin(), doomed.end(), root) == doomed.end()) CollectTree(*root, doomed);
  }
  ReallyDestroy(doomed);
}

// ---------------------------------------------------------------- scenes

void World::RequestLoad(int buildIndex) {
  if (!SceneRegistry::Has(buildIndex)) {
    Log("scene: no scene with build index " + std::to_string(buildIndex) + "; load ignored");
    return;
  }
  // Only the latest request is kept; the switch happens in ProcessSceneLoads.
  requestedLoad_ = buildIndex;
}

std::shared_ptr<AsyncLoad> World::RequestLoadAsync(int buildIndex) {
  if (!SceneRegistry::Has(buildIndex)) {
    Log("scene: no scene with build index " + std::to_string(buildIndex) + "; background load ignored");
    return nullptr;
  }
  const bool underWay = asyncLoad_ && !asyncLoad_->done_;
  // The world holds one reference itself, so a count above 1 means someone else still has the
  // handle.
  if (underWay && asyncLoad_.use_count() > 1) {
    // Its caller still waits on it; replacing it would pull the scene from under that caller.
    Log("scene: a background load of build index " + std::to_string(asyncLoad_->sceneIndex_) +
        " is still under way; load of " + std::to_string(buildIndex) + " refused");
    return nullptr;
  }
  // Before step 2 the scene has not been built, so there is nothing staged to drop.
  if (underWay && asyncStep_ >= 2) {
    // Nobody waits on the staged scene any more; drop it for the new request.
    std::vector<SceneObject*> staged;
    for (auto& o : objects_)
      if (o->staged_ && !o->transform_.parent_) CollectTree(*o, staged);
    ReallyDestroy(staged);
  }
  asyncLoad_ = std::make_shared<AsyncLoad>();
  asyncLoad_->sceneIndex_ = buildIndex;
  asyncStep_ = 0;
  return asyncLoad_;
}

void World::BuildScene(int buildIndex, bool staged) {
  const SceneRegistry::Entry* entry = SceneRegistry::Get(buildIndex);
  if (!entry) return;
  stagingBuild_ = staged;
  BeginBuild();
  entry->builder();
  // Cleared before EndBuild, so that objects made by an Awake there do not count as staged. For a
  // staged build EndBuild leaves the new components waiting.
  stagingBuild_ = false;
  EndBuild();
}

void World::SwitchToScene(int buildIndex, bool fromStaging) {
  const SceneRegistry::Entry* entry = SceneRegistry::Get(buildIndex);
  if (!entry) return;
  if (beforeSceneChange_) beforeSceneChange_();
  std::vector<SceneObject*> doomed;
  // Only roots are tested and their trees follow. The staged scene is spared: it may be the one
  // about to take over.
  for (auto& o : objects_)
    if (!o->transform_.parent_ && !o->surviveLoads_ && !o->staged_) CollectTree(*o, doomed);
  ReallyDestroy(doomed);
  // Set before the new scene awakes, so its callbacks already see the new name and index.
  activeSceneName_ = entry->name;
  activeSceneIndex_ = buildIndex;
  if (fromStaging) {
    NoteStructureChange();
    // All flags are cleared before the first Awake, so components can find each other whatever
    // their order.
    for (auto& o : objects_) o->staged_ = false;
    BeginBuild();  // EndBuild awakes the staged components in creation order
    EndBuild();
  } else {
    BuildScene(buildIndex, false);
  }
  if (afterSceneChange_) afterSceneChange_();
}

bool World::LoadNow(int buildIndex) {
  if (!SceneRegistry::Has(buildIndex)) {
    Log("scene: no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // Objects of the old scene, apart from those marked to survive, are gone when this returns.
  SwitchToScene(buildIndex, false);
  return true;
}

void World::ProcessSceneLoads() {
  // A plain request goes first and uses up this call; a background load goes on in the next one.
  if (requestedLoad_ >= 0) {
    const int index = requestedLoad_;
    // Cleared before the switch, so a load requested while the new scene awakes is kept for the
    // next call.
    requestedLoad_ = -1;
    SwitchToScene(index, false);
    return;
  }
  if (!asyncLoad_ || asyncLoad_->done_) return;
  // A background load advances one step per call: the first only reports 0.1, the second builds
  // the staged scene and reports 0.9, and later ones wait for allowSceneActivation.
  switch (asyncStep_) {
    case 0:
      asyncLoad_->progress_ = 0.1f;
      asyncStep_ = 1;
      break;
    case 1:
      BuildScene(asyncLoad_->sceneIndex_, true);
      asyncLoad_->progress_ = 0.9f;
      asyncStep_ = 2;
      break;
    default:
      if (asyncLoad_->allowSceneActivation) {
        // Its own reference keeps the load alive if a callback during the switch puts another one
        // in asyncLoad_.
        const std::shared_ptr<AsyncLoad> load = asyncLoad_;
        SwitchToScene(load->sceneIndex_, true);
        load->progress_ = 1.0f;
        load->done_ = true;
      }
      break;
  }
}

}  // namespace cabin
