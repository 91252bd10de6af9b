#include "engine/core/automation.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace eng {

std::string jsonText(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json CommandResult::toJson() const {
  nlohmann::json j = data.is_object() ? data : nlohmann::json::object();
  j["ok"] = ok;
  if (!ok) j["error"] = error;
  return j;
}

namespace {

constexpr double kTapGapMs = 150;   // between the taps of one tap command
constexpr double kSettleMs = 5000;  // the longest settle waits for the network

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

bool number(const std::string& s, double* out);

// A number within [lo, hi]; with `whole`, also without a fraction.
bool numberIn(const std::string& s, double lo, double hi, double* out, bool whole = false) {
  double v;
  if (!number(s, &v) || v < lo || v > hi || (whole && v != std::floor(v))) return false;
  *out = v;
  return true;
}

bool coordinates(const std::vector<std::string>& w, std::size_t from, std::size_t count, double* out) {
  for (std::size_t i = 0; i < count; ++i)
    if (from + i >= w.size() || !numberIn(w[from + i], -kMaxCoordinate, kMaxCoordinate, &out[i])) return false;
  return true;
}

bool number(const std::string& s, double* out) {
  try {
    std::size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

CommandResult fail(std::string why) {
  CommandResult r;
  r.ok = false;
  r.error = std::move(why);
  return r;
}

std::optional<Phase> phaseByName(const std::string& s) {
  if (s == "began") return Phase::Began;
  if (s == "moved") return Phase::Moved;
  if (s == "ended") return Phase::Ended;
  if (s == "cancelled") return Phase::Cancelled;
  return std::nullopt;
}

double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

nlohmann::json Automation::dumpTree(const DisplayObject& o) {
  nlohmann::json j;
  j["kind"] = kindName(o.kind());
  std::string name = o.dumpName();
  if (!name.empty()) j["name"] = name;
  j["x"] = round3(o.x);
  j["y"] = round3(o.y);
  j["width"] = round3(o.width());
  j["height"] = round3(o.height());
  j["xScale"] = round3(o.xScale);
  j["yScale"] = round3(o.yScale);
  j["rotation"] = round3(o.rotation);
  j["alpha"] = round3(o.alpha);
  j["isVisible"] = o.isVisible;
  Bounds b = o.contentBounds();
  j["bounds"] = {round3(b.xMin), round3(b.yMin), round3(b.xMax), round3(b.yMax)};
  if (o.isGroup()) {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& c : static_cast<const Group&>(o).children()) children.push_back(dumpTree(*c));
    j["children"] = std::move(children);
  }
  return j;
}

nlohmann::json Automation::dump() const {
  nlohmann::json j;
  j["scene"] = rt_.scenes().currentName();
  j["time"] = rt_.now();
  j["content"] = {{"width", rt_.content().width}, {"height", rt_.content().height}};
  j["orientation"] = rt_.orientation();
  if (const Alert* a = rt_.native().openAlert())
    j["alert"] = {{"title", a->title}, {"message", a->message}, {"buttons", a->buttons}};
  else
    j["alert"] = nullptr;
  j["sounds"] = rt_.audio().played();
  j["openedURLs"] = rt_.native().openedURLs();
  for (const auto& [key, fn] : providers_) {
    nlohmann::json value = fn();
    if (!value.is_null()) j[key] = std::move(value);  // a provider with nothing to show leaves its key out
  }
  j["tree"] = dumpTree(rt_.stage());
  return j;
}

CommandResult Automation::execute(const std::string& rawLine) {
  std::string line = rawLine;
  if (auto hash = line.find('#'); hash != std::string::npos && line.find_first_not_of(" \t") == hash) line.clear();
  auto w = words(line);
  CommandResult ok;
  if (w.empty()) return ok;
  const std::string& cmd = w[0];
  auto args = [&](std::size_t lo, std::size_t hi) { return w.size() - 1 >= lo && w.size() - 1 <= hi; };

  if (cmd == "wait") {
    double ms;
    if (!args(1, 1) || !numberIn(w[1], 0, kMaxWaitMs, &ms))
      return fail("usage: wait MS (0 to " + std::to_string(static_cast<int>(kMaxWaitMs)) + ")");
    host_.advance(ms);
    return ok;
  }
  if (cmd == "tap") {
    double v[3] = {0, 0, 1};
    if (!args(2, 3) || !coordinates(w, 1, 2, v) || (w.size() == 4 && !numberIn(w[3], 1, kMaxTapCount, &v[2], true)))
      return fail("usage: tap X Y [COUNT] (COUNT 1 to " + std::to_string(kMaxTapCount) + ")");
    for (int i = 0; i < static_cast<int>(v[2]) && !rt_.quitRequested(); ++i) {
      if (i > 0) host_.advance(kTapGapMs);  // a finger needs a moment between taps
      rt_.touch(Phase::Began, v[0], v[1]);
      rt_.touch(Phase::Ended, v[0], v[1]);
    }
    return ok;
  }
  if (cmd == "touch") {
    double v[2];
    auto phase = w.size() > 1 ? phaseByName(w[1]) : std::nullopt;
    if (!args(3, 3) || !phase || !coordinates(w, 2, 2, v)) return fail("usage: touch began|moved|ended|cancelled X Y");
    rt_.touch(*phase, v[0], v[1]);
    return ok;
  }
  if (cmd == "drag") {
    double v[5] = {0, 0, 0, 0, 300};
    if (!args(4, 5) || !coordinates(w, 1, 4, v) || (w.size() == 6 && !numberIn(w[5], 0, kMaxDragMs, &v[4])))
      return fail("usage: drag X1 Y1 X2 Y2 [MS] (MS 0 to " + std::to_string(static_cast<int>(kMaxDragMs)) + ")");
    rt_.touch(Phase::Began, v[0], v[1]);
    long long frames = std::max(1LL, framesCovering(v[4]));
    for (long long i = 1; i <= frames && !rt_.quitRequested(); ++i) {
      double k = static_cast<double>(i) / frames;
      host_.advance(kFrameMs);
      rt_.touch(Phase::Moved, v[0] + (v[2] - v[0]) * k, v[1] + (v[3] - v[1]) * k);
    }
    rt_.touch(Phase::Ended, v[2], v[3]);
    return ok;
  }
  if (cmd == "key") {
    if (!args(1, 1) || w[1] != "back") return fail("usage: key back");
    rt_.key("back");
    return ok;
  }
  if (cmd == "resize") {
    double v[2];
    if (!args(2, 2) || !numberIn(w[1], 1, kMaxScreenPixels, &v[0], true) || !numberIn(w[2], 1, kMaxScreenPixels, &v[1], true))
      return fail("usage: resize W H (whole pixels, 1 to " + std::to_string(kMaxScreenPixels) + ")");
    if (!leavesContentArea(rt_.device().safeArea, v[0], v[1]))
      return fail("the safe-area insets leave no content area on a " + w[1] + "x" + w[2] + " screen");
    rt_.resize(static_cast<int>(v[0]), static_cast<int>(v[1]));
    return ok;
  }
  if (cmd == "orient") {
    auto orientation = args(1, 1) ? orientationByName(w[1]) : std::nullopt;
    if (!orientation) return fail("usage: orient portrait|portraitUpsideDown|landscapeLeft|landscapeRight");
    const DeviceFacts& d = rt_.device();
    bool swaps = isPortrait(*orientation) != rt_.content().portrait();
    if (swaps && !leavesContentArea(d.safeArea, d.pixelHeight, d.pixelWidth))
      return fail("the safe-area insets leave no content area when the screen turns");
    rt_.turn(*orientation);
    return ok;
  }
  if (cmd == "alert") {
    if (!args(1, 1)) return fail("usage: alert BUTTON|none");
    const Alert* open = rt_.native().openAlert();
    if (!open) return fail("no alert is open");
    AlertResult r;
    double index;
    if (w[1] == "none") {
      r.cancelled = true;
    } else if (number(w[1], &index) && index >= 1 && index <= static_cast<double>(open->buttons.size()) &&
               index == std::floor(index)) {
      r.index = static_cast<int>(index);
    } else {
      return fail("the alert has no button " + w[1]);
    }
    rt_.guarded([&] { rt_.native().answerAlert(r); });
    return ok;
  }
  if (cmd == "type") {
    auto pos = line.find("type");
    std::string text = line.substr(pos + 4);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (!textInput_ || !textInput_(text)) return fail("no text field has the keyboard focus");
    return ok;
  }
  if (cmd == "screenshot") {
    if (!args(1, 1)) return fail("usage: screenshot FILE");
    std::string err;
    if (!host_.screenshot(w[1], &err)) return fail("screenshot failed: " + err);
    return ok;
  }
  if (cmd == "dump") {
    if (!args(0, 1)) return fail("usage: dump [FILE]");
    nlohmann::json d = dump();
    if (w.size() == 2) {
      std::ofstream out(w[1]);
      if (!out) return fail("cannot write " + w[1]);
      out << jsonText(d, 1) << "\n";
    } else {
      ok.data["dump"] = std::move(d);
    }
    return ok;
  }
  if (cmd == "settle") {
    if (!args(0, 0)) return fail("usage: settle");
    if (!host_.settle(kSettleMs)) return fail("no network client is wired to the automation: nothing to wait for");
    return ok;
  }
  if (cmd == "quit") {
    if (!args(0, 0)) return fail("usage: quit");
    ok.quit = true;
    return ok;
  }
  return fail("unknown command '" + cmd + "'");
}

int runScript(Automation& automation, std::istream& in, std::ostream& out, std::ostream& log, bool* quit) {
  std::string line;
  int number = 0, failures = 0;
  while (std::getline(in, line)) {
    ++number;
    CommandResult r = automation.execute(line);
    if (!r.ok) {
      ++failures;
      log << "script line " << number << ": " << r.error << "\n";
    }
    if (r.ok && r.data.contains("dump")) out << jsonText(r.data["dump"]) << "\n";
    if (r.quit || automation.runtime().quitRequested()) {
      if (quit) *quit = true;
      break;
    }
  }
  return failures;
}

void runControl(Automation& automation, std::istream& in, std::ostream& out) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    CommandResult r = automation.execute(line);
    if (!r.ok) r.error = "line " + std::to_string(number) + ": " + r.error;
    out << jsonText(r.toJson()) << std::endl;
    if (r.quit || automation.runtime().quitRequested()) break;
  }
}

}  // namespace eng
