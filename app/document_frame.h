#pragma once
// The calls the document makes on the main frame: putting its display settings into the Font
// toolbar. Each selects the first list entry that begins with the given text.
#include <QString>

class DocumentFrame {
 public:
  virtual ~DocumentFrame() = default;
  virtual void SelectFontName(const QString& name) = 0;
  virtual void SelectFontSize(const QString& size) = 0;
  virtual void SelectZoom(const QString& zoom) = 0;
};
