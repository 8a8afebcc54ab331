/*
 * Holds pending calls and runs those that have come due when FireDue is called. Cancelling only
 * marks an entry; FireDue is the one place where entries leave the list. A call whose owner has
 * died no longer counts as scheduled, even before it is swept out.
 */
#include "engine/core/scheduled_calls.h"

#include <algorithm>

#include "engine/core/component.h"

namespace tavlo {

void ScheduledCalls::Schedule(const Component* owner, std::string name, double delay,
                              std::function<void()> fn) {
  // Names need not be unique: a second call under the same owner and name is added beside the
  // first, and Cancel marks both.
  calls_.push_back(
      std::make_shared<Call>(Call{owner, owner ? owner->Life() : nullptr, std::move(name),
                                  time_.time + delay, 0.0, ++nextOrder_, std::move(fn)}));
}

void ScheduledCalls::ScheduleRepeating(const Component* owner, std::string name, double delay,
                                       double interval, std::function<void()> fn) {
  // A repeat of zero or less would fire without end within one frame.
  if (interval <= 0.0) interval = 1e-3;
  calls_.push_back(
      std::make_shared<Call>(Call{owner, owner ? owner->Life() : nullptr, std::move(name),
                                  time_.time + delay, interval, ++nextOrder_, std::move(fn)}));
}

void ScheduledCalls::Cancel(const Component* owner, std::string_view name) {
  for (auto& c : calls_)
    if (c->owner == owner && c->name == name) c->cancelled = true;
}

void ScheduledCalls::CancelAll(const Component* owner) {
  for (auto& c : calls_)
    if (c->owner == owner) c->cancelled = true;
}

bool ScheduledCalls::IsScheduled(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
    return !c->cancelled && c->owner == owner && c->name == name &&
           (!c->ownerLife || c->ownerLife->alive);
  });
}

size_t ScheduledCalls::Count() const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [](const auto& c) {
    return !c->cancelled && (!c->ownerLife || c->ownerLife->alive);
  }));
}

void ScheduledCalls::FireDue() {
  // Shared copies keep this batch intact when a callback schedules more and calls_ reallocates;
  // what it adds waits for a later FireDue, even with no delay.
  std::vector<std::shared_ptr<Call>> due;
  for (auto& c : calls_)
    if (!c->cancelled && c->due <= time_.time) due.push_back(c);
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  for (auto& c : due) {
    // An earlier callback in the batch may have cancelled this one or destroyed its owner.
    if (c->cancelled) continue;
    if (c->ownerLife && !c->ownerLife->alive) {
      c->cancelled = true;
      continue;
    }
    // The entry is updated before fn runs, so a one-shot call can reschedule its own name. A
    // repeat due at 1.0 every 0.5, seen at 2.2, steps to 2.5 and fires once.
    if (c->interval > 0.0) {
      // Catch up without firing more than once per frame.
      while (c->due <= time_.time) c->due += c->interval;
    } else {
      c->cancelled = true;
    }
    c->fn();
  }
  std::erase_if(calls_, [](const std::shared_ptr<Call>& c) {
    return c->cancelled || (c->ownerLife && !c->ownerLife->alive);
  });
}

}  // namespace tavlo
