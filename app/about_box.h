#pragma once
// The About box: the picture, "Version " and the version, a legal notice. Any click or key
// closes it.
#include <QDialog>

#include "model/program_version.h"

inline constexpr const char* kProgramVersion = ProgramVersion::kText;

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPixmap picture_;
};
