#pragma once
// Named scenes with create, show, hide and destroy phases and entry effects.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/scene_params.h"

namespace eng {

class TweenService;

enum class ScenePhase { Will, Did };

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(Group& view, const SceneParams& params) = 0;
  virtual void show(ScenePhase, const SceneParams&) {}
  virtual void hide(ScenePhase) {}
  virtual void destroy() {}
  // The content size changed (a window resized, whether or not it turned; a device turned): a
  // scene on screen lays itself out again for the new size. Heard after the orientation
  // listeners, so a turn's own handling has run by then.
  virtual void resized() {}
  const std::shared_ptr<Group>& view() const { return view_; }

 private:
  friend class SceneManager;
  std::shared_ptr<Group> view_;
};

enum class SceneEffect { None, Fade, CrossFade, SlideLeft, SlideRight, SlideUp, SlideDown };
std::optional<SceneEffect> sceneEffectByName(const std::string& name);

struct GotoOptions {
  SceneEffect effect = SceneEffect::None;
  double time = 500;
  SceneParams params;
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  SceneManager(Group& stage, TweenService& tweens, std::function<double()> width, std::function<double()> height)
      : stage_(stage), tweens_(tweens), width_(std::move(width)), height_(std::move(height)) {}

  void registerScene(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
  // Builds the scene when it has no view yet, then shows it with the effect. Unknown names are ignored.
  bool gotoScene(const std::string& name, GotoOptions options = {});
  // Destroys a scene and its view; the current scene may be removed too.
  void removeScene(const std::string& name);
  void removeHidden();
  // Tells every scene that exists that the content size changed.
  void resized();
  const std::string& currentName() const { return current_; }
  Scene* get(const std::string& name) const;
  bool transitioning() const { return transitioning_ > 0; }

 private:
  // One scene's way in over another's way out.
  struct Transition {
    SceneEffect effect;
    double time;
    std::shared_ptr<Group> inView, outView;  // outView may be null
    std::function<void()> outDone, inDone;
  };
  Scene* build(const std::string& name, const Factory& factory, const SceneParams& params);
  void runTransition(const Transition& t);

  Group& stage_;
  TweenService& tweens_;
  std::function<double()> width_, height_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::unique_ptr<Scene>> scenes_;
  std::string current_, previous_;
  int transitioning_ = 0;
  unsigned generation_ = 0;
  std::vector<std::string> creating_;
};

}  // namespace eng
