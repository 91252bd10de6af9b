#include "engine/core/scenes.h"

#include "engine/core/tweens.h"

#include <algorithm>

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

bool SceneManager::gotoScene(const std::string& name, GotoOptions options) {
  auto f = factories_.find(name);
  if (f == factories_.end()) return false;
  unsigned generation = ++generation_;
  Scene* outgoing = (current_ != name) ? get(current_) : nullptr;
  Scene* incoming = get(name);
  if (!incoming) {
    auto scene = f->second();
    scene->view_ = std::make_shared<Group>();
    scene->view_->name = "scene:" + name;
    incoming = scene.get();
    scenes_[name] = std::move(scene);
    stage_.insert(incoming->view_);
    creating_.push_back(name);
    incoming->create(*incoming->view_, options.params);
    creating_.pop_back();
    // a scene that moves on to another while being built (a loader) has done its work
    if (generation_ != generation || get(name) != incoming) {
      if (current_ != name) removeScene(name);
      return true;
    }
  } else {
    stage_.insert(incoming->view_);
  }
  previous_ = current_;
  current_ = name;
  auto inView = incoming->view_;
  inView->isVisible = true;
  inView->alpha = 1;
  inView->x = inView->y = 0;
  incoming->show(ScenePhase::Will, options.params);

  auto params = options.params;
  auto finishOut = [this, outName = previous_](ScenePhase phase) {
    if (Scene* s = get(outName); s && current_ != outName) {
      s->hide(phase);
      if (phase == ScenePhase::Did && s->view_) s->view_->isVisible = false;
    }
  };
  auto finishIn = [this, name, params]() {
    if (Scene* s = get(name)) s->show(ScenePhase::Did, params);
  };

  if (outgoing) finishOut(ScenePhase::Will);
  double time = options.time;
  if (options.effect == SceneEffect::None || time <= 0 || (!outgoing && options.effect == SceneEffect::CrossFade)) {
    if (outgoing) finishOut(ScenePhase::Did);
    finishIn();
    return true;
  }

  ++transitioning_;
  auto done = [this, finishIn]() {
    --transitioning_;
    finishIn();
  };
  auto outView = outgoing ? outgoing->view_ : nullptr;
  double w = width_(), h = height_();
  switch (options.effect) {
    case SceneEffect::Fade: {
      // the old scene fades out in the first half, the new one fades in in the second
      inView->alpha = 0;
      double half = time / 2;
      if (outView)
        tweens_.to(outView, {{Prop::Alpha, 0}}, {half, 0, Easing::Linear, "", nullptr,
                                                  [finishOut](DisplayObject&) { finishOut(ScenePhase::Did); }});
      tweens_.to(inView, {{Prop::Alpha, 1}}, {half, outView ? half : 0, Easing::Linear, "", nullptr,
                                               [done](DisplayObject&) { done(); }});
      break;
    }
    case SceneEffect::CrossFade: {
      inView->alpha = 0;
      tweens_.to(outView, {{Prop::Alpha, 0}}, {time, 0, Easing::Linear, "", nullptr,
                                                [finishOut](DisplayObject&) { finishOut(ScenePhase::Did); }});
      tweens_.to(inView, {{Prop::Alpha, 1}}, {time, 0, Easing::Linear, "", nullptr, [done](DisplayObject&) { done(); }});
      break;
    }
    default: {
      double dx = 0, dy = 0;
      if (options.effect == SceneEffect::SlideLeft) dx = w;
      if (options.effect == SceneEffect::SlideRight) dx = -w;
      if (options.effect == SceneEffect::SlideUp) dy = h;
      if (options.effect == SceneEffect::SlideDown) dy = -h;
      inView->x = dx;
      inView->y = dy;
      if (outView)
        tweens_.to(outView, {{Prop::X, -dx}, {Prop::Y, -dy}},
                   {time, 0, Easing::OutQuad, "", nullptr, [finishOut, outView](DisplayObject&) {
                      finishOut(ScenePhase::Did);
                      outView->x = outView->y = 0;
                    }});
      tweens_.to(inView, {{Prop::X, 0}, {Prop::Y, 0}},
                 {time, 0, Easing::OutQuad, "", nullptr, [done](DisplayObject&) { done(); }});
      break;
    }
  }
  return true;
}

void SceneManager::removeScene(const std::string& name) {
  // a scene cannot be taken down from inside its own create phase
  if (std::find(creating_.begin(), creating_.end(), name) != creating_.end()) return;
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  auto scene = std::move(it->second);
  scenes_.erase(it);
  if (current_ == name) scene->hide(ScenePhase::Will), scene->hide(ScenePhase::Did);
  scene->destroy();
  if (scene->view_) {
    tweens_.cancelAll(scene->view_.get());
    scene->view_->removeSelf();
  }
  if (current_ == name) current_.clear();
}

void SceneManager::removeHidden() {
  std::vector<std::string> hidden;
  for (auto& [n, _] : scenes_)
    if (n != current_) hidden.push_back(n);
  for (auto& n : hidden) removeScene(n);
}

}  // namespace eng
