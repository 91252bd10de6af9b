/*
 * Keeps listeners in lists by event name and calls them in the order they were added, passing each
 * the same JSON record.
 */
#include "engine/core/events.h"

#include <nlohmann/json.hpp>

namespace eng {

int EventDispatcher::addEventListener(const std::string& name, Listener fn) {
  int id = nextId_++;
  listeners_[name].push_back({id, std::move(fn)});
  return id;
}

void EventDispatcher::removeEventListener(int id) {
  // Ids are unique across names, so the id alone finds the entry; an unknown id changes nothing.
  for (auto& [_, list] : listeners_) std::erase_if(list, [id](const auto& e) { return e.first == id; });
}

void EventDispatcher::dispatchEvent(const std::string& name, const nlohmann::json& event) {
  auto it = listeners_.find(name);
  if (it == listeners_.end()) return;
  // The copy also keeps alive a listener that removes itself while it runs.
  auto copy = it->second;
  for (auto& [_, fn] : copy) fn(event);
}

void EventDispatcher::dispatchEvent(const std::string& name) { dispatchEvent(name, {{"name", name}}); }

std::size_t EventDispatcher::listenerCount(const std::string& name) const {
  auto it = listeners_.find(name);
  return it == listeners_.end() ? 0 : it->second.size();
}

}  // namespace eng
