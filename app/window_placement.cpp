/*
 * Reads and writes the main window's placement in one profile section and fits a saved rectangle
 * to another screen. Loading and scaling are separate steps: LoadWindowPlacement returns the
 * values as saved, and ScaledRect turns them into current coordinates. Both give no rectangle for
 * a maximized window.
 */
#include "app/window_placement.h"

#include "platform/profile_settings.h"

namespace {
constexpr const char* kSection = Platform::kSectionPlacement;
}

WindowPlacement LoadWindowPlacement(const Platform::ProfileSettings& profile, QSize currentScreen) {
  WindowPlacement placement;
  placement.maximized = profile.ReadInt(kSection, "maximized", 0) != 0;
  // Without a saved screen size the current one stands in, so the scale is one to one.
  placement.screen = QSize(profile.ReadInt(kSection, "screenx", currentScreen.width()),
                           profile.ReadInt(kSection, "screeny", currentScreen.height()));
  if (!placement.maximized && profile.Contains(kSection, "width") &&
      profile.Contains(kSection, "height")) {
    placement.rect = QRect(profile.ReadInt(kSection, "left", 0), profile.ReadInt(kSection, "top", 0),
                           profile.ReadInt(kSection, "width", 0), profile.ReadInt(kSection, "height", 0));
  }
  return placement;
}

void SaveWindowPlacement(Platform::ProfileSettings& profile, const WindowPlacement& placement) {
  profile.WriteInt(kSection, "maximized", placement.maximized ? 1 : 0);
  // A maximized close changes only the flag, so an earlier normal rectangle and its screen size
  // stay stored together.
  if (placement.maximized || !placement.rect) return;
  profile.WriteInt(kSection, "screenx", placement.screen.width());
  profile.WriteInt(kSection, "screeny", placement.screen.height());
  profile.WriteInt(kSection, "top", placement.rect->top());
  profile.WriteInt(kSection, "height", placement.rect->height());
  profile.WriteInt(kSection, "left", placement.rect->left());
  profile.WriteInt(kSection, "width", placement.rect->width());
}

std::optional<QRect> ScaledRect(const WindowPlacement& placement, QSize currentScreen) {
  if (placement.maximized || !placement.rect) return std::nullopt;
  // A screen size of zero was never a real screen; keep the values as they are.
  auto scale = [](int value, int current, int saved) {
    // The product is taken in long long so that it cannot overflow int. A left edge of 960 saved
    // on a width of 1920 becomes 960 * 1280 / 1920 = 640 on 1280.
    return saved > 0 ? static_cast<int>(static_cast<long long>(value) * current / saved) : value;
  };
  int w = currentScreen.width(), h = currentScreen.height();
  int sx = placement.screen.width(), sy = placement.screen.height();
  const QRect& r = *placement.rect;
  return QRect(scale(r.left(), w, sx), scale(r.top(), h, sy), scale(r.width(), w, sx),
               scale(r.height(), h, sy));
}
