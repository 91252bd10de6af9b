#pragma once
// Facts about the device and the screen, and the app's folders.
#include <optional>
#include <string>

namespace eng {

inline constexpr int kMaxScreenPixels = 16384;  // the longest side of a screen the app accepts

struct SafeArea {
  double top = 0, left = 0, bottom = 0, right = 0;  // content units
  bool any() const { return top + left + bottom + right > 0; }
};

// True when insets (in any one unit) leave some of a w x h screen between them.
inline bool leavesContentArea(const SafeArea& s, double w, double h) {
  return s.left + s.right < w && s.top + s.bottom < h;
}

// How the device is held. The names are the platform's: "portrait", "portraitUpsideDown",
// "landscapeLeft", "landscapeRight".
enum class DeviceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

inline const char* orientationName(DeviceOrientation o) {
  switch (o) {
    case DeviceOrientation::Portrait: return "portrait";
    case DeviceOrientation::PortraitUpsideDown: return "portraitUpsideDown";
    case DeviceOrientation::LandscapeLeft: return "landscapeLeft";
    case DeviceOrientation::LandscapeRight: return "landscapeRight";
  }
  return "portrait";
}

inline std::optional<DeviceOrientation> orientationByName(const std::string& name) {
  for (auto o : {DeviceOrientation::Portrait, DeviceOrientation::PortraitUpsideDown, DeviceOrientation::LandscapeLeft,
                 DeviceOrientation::LandscapeRight})
    if (name == orientationName(o)) return o;
  return std::nullopt;
}

inline bool isPortrait(DeviceOrientation o) {
  return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown;
}

struct DeviceFacts {
  std::string platform = "linux";  // android, ios, macos, win32, linux
  std::string model = "Desktop";
  std::string deviceId;            // the platform's device identifier
  std::string advertisingId;       // empty where the platform has none
  std::string vendorId;            // identifier for vendor; empty where none
  std::string appName = "Plenwick Solitaire";
  std::string appVersion;
  std::string uiLanguage = "English";
  std::string localeCountry;       // two-letter code, may be empty
  std::string targetStore = "none";
  int pixelWidth = 768;
  int pixelHeight = 1024;
  SafeArea safeArea;               // in pixels as given; converted by the runtime
};

struct Folders {
  std::string documents, caches, temporary, assets;
};

// The content area: 768 units on the short side, the long side following the screen's aspect.
struct ContentArea {
  double width = 768, height = 1024;
  double scale = 1;                // pixels per content unit
  double originX = 0, originY = 0; // screen origin in content units (letterbox; zero when the aspect fits)
  bool portrait() const { return height >= width; }
};

inline ContentArea contentAreaFor(int pixelW, int pixelH) {
  ContentArea c;
  if (pixelW <= 0 || pixelH <= 0) return c;
  double shortSide = 768;
  if (pixelW <= pixelH) {
    c.width = shortSide;
    c.height = shortSide * pixelH / pixelW;
    c.scale = pixelW / shortSide;
  } else {
    c.height = shortSide;
    c.width = shortSide * pixelW / pixelH;
    c.scale = pixelH / shortSide;
  }
  return c;
}

}  // namespace eng
