#pragma once
// CAutoUpdate: the update check dialog. Shown first empty, it asks the update endpoint for the
// newest version, offers a newer one, downloads its installer with progress, checks the
// publisher's signature on it and starts it. Every failure ends it quietly as Cancel with what
// it downloaded removed. Transfers run on the event loop of the user-interface thread; each is
// bounded in size as it arrives, and the check, before and after the offer, by a deadline.
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTimer>
#include <initializer_list>

#include "app/update_check.h"

class QLabel;
class QNetworkReply;
class QProgressBar;
class QPushButton;

class CAutoUpdate : public QDialog {
  Q_OBJECT
 public:
  explicit CAutoUpdate(UpdateCheck::Services services, QWidget* owner = nullptr);
  ~CAutoUpdate() override;

  // Runs the check modally; true when an installer was started and the application must end.
  static bool Run(QWidget* owner, UpdateCheck::Services services);

  // "&No", "&Cancel" and Escape: a running transfer is aborted, which then ends the dialog;
  // otherwise the downloads are removed and the dialog ends with Cancel.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  using Step = void (CAutoUpdate::*)(bool transferred);

  void BuildControls();
  void Check();
  void ReadVersionFile(bool transferred);
  void OfferVersion(const UpdateCheck::Version& version);
  void DownloadInstaller();
  void FetchSignature(bool transferred);
  void VerifyAndStart(bool transferred);
  void Download(const QString& name, QIODevice* sink, qint64 limit, bool showProgress, Step next);
  bool Take(const QByteArray& bytes, QIODevice* sink, qint64 limit);
  void ShowProgress(qint64 received, qint64 total);
  bool CloseDownload();
  void RemoveDownloadsAndCancel();
  QString LocalPath(const QString& name) const { return folder_ + name; }

  UpdateCheck::Services services_;
  QTimer startTimer_;
  QTimer deadline_;
  bool started_ = false;
  QNetworkAccessManager network_;
  QNetworkReply* transfer_ = nullptr;
  qint64 received_ = 0;  // of the running transfer
  QString folder_;
  QString installerName_;
  bool installerCreated_ = false;  // the installer file is this check's own download
  QFile download_;
  QBuffer signature_;

  QLabel* checking_ = nullptr;
  QLabel* newerVersion_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* question_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
