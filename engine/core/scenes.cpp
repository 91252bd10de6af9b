/*
 * Keeps at most one live scene per name and moves the screen between them. An entry builds the
 * target if it does not exist yet, makes it current, sends the Will phases, then either finishes
 * at once or hands two completion callbacks to the tweens, which send the Did phases. Those
 * callbacks find their scenes by name when they run, since handlers may remove or re-enter a scene
 * in the meantime. A scene left behind is hidden but stays built, with its state, until it is
 * removed.
 */
#include "engine/core/scenes.h"

#include <algorithm>

#include "engine/core/tweens.h"

namespace eng {

std::optional<SceneEffect> sceneEffectByName(const std::string& name) {
  static const std::map<std::string, SceneEffect> kNames = {
      {"none", SceneEffect::None},         {"fade", SceneEffect::Fade},
      {"crossFade", SceneEffect::CrossFade}, {"slideLeft", SceneEffect::SlideLeft},
      {"slideRight", SceneEffect::SlideRight}, {"slideUp", SceneEffect::SlideUp},
      {"slideDown", SceneEffect::SlideDown}};
  auto it = kNames.find(name);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

Scene* SceneManager::get(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

// Builds the scene and its view; null when the scene moved on to another while being built (a
// loader), which then has done its work.
Scene* SceneManager::build(const std::string& name, const Factory& factory, const SceneParams& params) {
  // Each entry bumps the counter, so one made inside create() shows up afterwards. A loader built
  // at generation 1 that goes elsewhere leaves it at 2, and the loader is then removed unless it
  // is the current scene again.
  const unsigned generation = ++generation_;
  auto scene = factory();
  scene->view_ = std::make_shared<Group>();
  scene->view_->name = "scene:" + name;
  Scene* built = scene.get();
  scenes_[name] = std::move(scene);
  stage_.insert(built->view_);
  // While the name is listed here removeScene refuses it, which keeps the object alive under its
  // own create().
  creating_.push_back(name);
  built->create(*built->view_, params);
  creating_.pop_back();
  if (generation_ != generation || get(name) != built) {
    if (current_ != name) removeScene(name);
    return nullptr;
  }
  return built;
}

bool SceneManager::gotoScene(const std::string& name, GotoOptions options) {
  auto f = factories_.find(name);
  if (f == factories_.end()) return false;
  Scene* outgoing = (current_ != name) ? get(current_) : nullptr;
  Scene* incoming = get(name);
  if (!incoming) {
    incoming = build(name, f->second, options.params);
    // The entry made from inside create() has already set the current scene, so carrying on would
    // override it.
    if (!incoming) return true;
  } else {
    ++generation_;
    stage_.insert(incoming->view_);
  }
  previous_ = current_;
  current_ = name;
  auto inView = incoming->view_;
  // An earlier exit may have left the view hidden and at alpha 0.
  inView->isVisible = true;
  inView->alpha = 1;
  inView->x = inView->y = 0;
  incoming->show(ScenePhase::Will, options.params);

  // Does nothing if the scene was removed or has become current again, so a late completion cannot
  // hide a scene the user returned to.
  auto finishOut = [this, outName = previous_](ScenePhase phase) {
    if (Scene* s = get(outName); s && current_ != outName) {
      s->hide(phase);
      if (phase == ScenePhase::Did && s->view_) s->view_->isVisible = false;
    }
  };
  auto finishIn = [this, name, params = options.params]() {
    if (Scene* s = get(name)) s->show(ScenePhase::Did, params);
  };
  if (outgoing) finishOut(ScenePhase::Will);
  // CrossFade without an outgoing scene must end here, because its branch in runTransition uses
  // outView unchecked.
  if (options.effect == SceneEffect::None || options.time <= 0 ||
      (!outgoing && options.effect == SceneEffect::CrossFade)) {
    if (outgoing) finishOut(ScenePhase::Did);
    finishIn();
    return true;
  }
  ++transitioning_;
  Transition t{options.effect, options.time, inView, outgoing ? outgoing->view_ : nullptr,
               [finishOut] { finishOut(ScenePhase::Did); },
               [this, finishIn] {
                 --transitioning_;
                 finishIn();
               }};
  runTransition(t);
  return true;
}

void SceneManager::runTransition(const Transition& t) {
  const auto& [effect, time, inView, outView, outDone, inDone] = t;
  auto whenDone = [](std::function<void()> fn) { return [fn = std::move(fn)](DisplayObject&) { fn(); }; };
  switch (effect) {
    case SceneEffect::Fade: {
      // the old scene fades out in the first half, the new one fades in in the second
      inView->alpha = 0;
      // With time 500 the old scene fades over the first 250 and the new one waits 250, then fades
      // in; with no old scene it starts at once.
      const double half = time / 2;
      if (outView) tweens_.to(outView, {{Prop::Alpha, 0}}, {.time = half, .onComplete = whenDone(outDone)});
      tweens_.to(inView, {{Prop::Alpha, 1}},
                 {.time = half, .delay = outView ? half : 0, .onComplete = whenDone(inDone)});
      break;
    }
    case SceneEffect::CrossFade:
      inView->alpha = 0;
      tweens_.to(outView, {{Prop::Alpha, 0}}, {.time = time, .onComplete = whenDone(outDone)});
      tweens_.to(inView, {{Prop::Alpha, 1}}, {.time = time, .onComplete = whenDone(inDone)});
      break;
    default: {
      const double w = width_(), h = height_();
      // For SlideLeft at width 320 the new view starts at x 320 and moves to 0 while the old one
      // moves to -320.
      const double dx = effect == SceneEffect::SlideLeft ? w : effect == SceneEffect::SlideRight ? -w : 0;
      const double dy = effect == SceneEffect::SlideUp ? h : effect == SceneEffect::SlideDown ? -h : 0;
      inView->x = dx;
      inView->y = dy;
      if (outView)
        tweens_.to(outView, {{Prop::X, -dx}, {Prop::Y, -dy}},
                   {.time = time, .easing = Easing::OutQuad, .onComplete = [done = outDone, view = outView](DisplayObject&) {
                      done();
                      view->x = view->y = 0;
                    }});
      tweens_.to(inView, {{Prop::X, 0}, {Prop::Y, 0}},
                 {.time = time, .easing = Easing::OutQuad, .onComplete = whenDone(inDone)});
      break;
    }
  }
}

void SceneManager::removeScene(const std::string& name) {
  // a scene cannot be taken down from inside its own create phase
  if (std::find(creating_.begin(), creating_.end(), name) != creating_.end()) return;
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  auto scene = std::move(it->second);
  // Out of the map before its handlers run, so a nested removeScene for this name finds nothing;
  // the local pointer keeps the scene alive until the end.
  scenes_.erase(it);
  if (current_ == name) scene->hide(ScenePhase::Will), scene->hide(ScenePhase::Did);
  scene->destroy();
  if (scene->view_) {
    tweens_.cancelAll(scene->view_.get());
    scene->view_->removeSelf();
  }
  // Checked again because a handler above may have entered another scene, whose name must stay.
  if (current_ == name) current_.clear();
}

void SceneManager::removeHidden() {
  // Names are collected first because removeScene erases from the map. A scene still animating out
  // counts as hidden here.
  std::vector<std::string> hidden;
  for (auto& [n, _] : scenes_)
    if (n != current_) hidden.push_back(n);
  for (auto& n : hidden) removeScene(n);
}

void SceneManager::resized() {
  std::vector<std::string> names;
  for (auto& [n, _] : scenes_) names.push_back(n);
  // a scene may take another down from its handler; each is looked up afresh
  for (const std::string& n : names)
    if (Scene* s = get(n)) s->resized();
}

}  // namespace eng
