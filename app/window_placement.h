#pragma once
// The main window's placement, kept in the profile section "clientBas" and scaled to the screen
// it is restored on.
#include <QRect>
#include <QSize>
#include <optional>

namespace Platform {
class ProfileSettings;
}

struct WindowPlacement {
  bool maximized = false;
  std::optional<QRect> rect;  // the window rectangle when not maximized
  QSize screen;               // the screen size it was saved on
};

WindowPlacement LoadWindowPlacement(const Platform::ProfileSettings& profile, QSize currentScreen);
void SaveWindowPlacement(Platform::ProfileSettings& profile, const WindowPlacement& placement);
// The rectangle scaled from the saved screen to the current one; none when nothing was saved.
std::optional<QRect> ScaledRect(const WindowPlacement& placement, QSize currentScreen);
