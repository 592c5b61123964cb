#include "app/auto_update.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "platform/user_folder.h"

using namespace UpdateCheck;

namespace {

constexpr int kStartDelayMs = 100;
// What a transfer may hold before its bytes are taken: the socket is read no further meanwhile.
constexpr qint64 kReadBufferBytes = 64 * 1024;

// Every control starts hidden and disabled, and keeps its place while hidden so that nothing
// moves as the steps reveal them.
template <typename Control>
Control* Hidden(Control* control, const char* objectName) {
  control->setObjectName(objectName);
  QSizePolicy policy = control->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  control->setSizePolicy(policy);
  control->setEnabled(false);
  control->hide();
  return control;
}

void Reveal(std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls) {
    control->setEnabled(true);
    control->show();
  }
}

void Conceal(std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls) {
    control->hide();
    control->setEnabled(false);
  }
}

}  // namespace

CAutoUpdate::CAutoUpdate(Services services, QWidget* owner)
    : QDialog(owner), services_(std::move(services)) {
  setObjectName("autoUpdate");
  BuildControls();
  startTimer_.setSingleShot(true);
  startTimer_.setInterval(kStartDelayMs);
  connect(&startTimer_, &QTimer::timeout, this, &CAutoUpdate::Check);
  // A server that trickles its answer holds the check no longer than this; the aborted transfer
  // then ends the dialog as a failed one does.
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    if (transfer_) transfer_->abort();
  });
}

CAutoUpdate::~CAutoUpdate() {
  if (transfer_) {
    transfer_->disconnect(this);
    transfer_->abort();
  }
}

bool CAutoUpdate::Run(QWidget* owner, Services services) {
  CAutoUpdate dialog(std::move(services), owner);
  return dialog.exec() == QDialog::Accepted;
}

// The question and the download progress share their rows: only one of them is ever shown.
void CAutoUpdate::BuildControls() {
  checking_ = Hidden(new QLabel("Checking for Updates..."), "checkingLabel");
  newerVersion_ = Hidden(new QLabel("Newer Version Found: "), "newerVersionLabel");
  version_ = Hidden(new QLabel, "versionLabel");
  question_ = Hidden(new QLabel("Do you wish to download and install?"), "questionLabel");
  yes_ = Hidden(new QPushButton("&Yes"), "yesButton");
  no_ = Hidden(new QPushButton("&No"), "noButton");
  progressLabel_ = Hidden(new QLabel("Download Progress"), "progressLabel");
  progress_ = Hidden(new QProgressBar, "downloadProgress");
  progress_->setTextVisible(false);
  cancel_ = Hidden(new QPushButton("&Cancel"), "cancelButton");

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(checking_, 0, 0, 1, 2);
  auto* found = new QHBoxLayout;
  found->addWidget(newerVersion_);
  found->addWidget(version_);
  found->addStretch();
  grid->addLayout(found, 1, 0, 1, 2);
  grid->addWidget(question_, 2, 0, 1, 2);
  grid->addWidget(progressLabel_, 2, 0, 1, 2);
  grid->addWidget(yes_, 3, 0);
  grid->addWidget(no_, 3, 1);
  grid->addWidget(progress_, 3, 0, 1, 2);
  grid->addWidget(cancel_, 4, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  connect(yes_, &QPushButton::clicked, this, &CAutoUpdate::DownloadInstaller);
  connect(no_, &QPushButton::clicked, this, &CAutoUpdate::reject);
  connect(cancel_, &QPushButton::clicked, this, &CAutoUpdate::reject);
}

// The check waits for the first tick of the timer, so that the dialog is on the screen before
// the network is touched.
void CAutoUpdate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_) return;
  started_ = true;
  progress_->setValue(0);
  startTimer_.start();
}

void CAutoUpdate::Check() {
  installerName_.clear();
  installerCreated_ = false;
  Reveal({checking_, cancel_});
  deadline_.start(services_.deadlineMs);
  folder_ = Platform::PerUserFolder();
  // The file is made afresh, never written through whatever has its name (a link planted there
  // would carry the bytes out of the folder), and read back through the same handle.
  QFile::remove(LocalPath(kLocalVersionFileName));
  download_.setFileName(LocalPath(kLocalVersionFileName));
  if (!download_.open(QIODevice::ReadWrite | QIODevice::NewOnly)) return RemoveDownloadsAndCancel();
  Download(kVersionFileName, &download_, kMaxVersionFileBytes, false, &CAutoUpdate::ReadVersionFile);
}

void CAutoUpdate::ReadVersionFile(bool transferred) {
  deadline_.stop();
  if (!transferred || !download_.flush() || !download_.seek(0)) return RemoveDownloadsAndCancel();
  std::optional<VersionFile> read = ParseVersionFile(download_.read(kMaxVersionFileBytes));
  download_.close();
  QFile::remove(LocalPath(kLocalVersionFileName));
  if (!read) return RemoveDownloadsAndCancel();
  installerName_ = read->installerName;
  if (read->version <= CurrentVersion()) return done(QDialog::Rejected);
  OfferVersion(read->version);
}

void CAutoUpdate::OfferVersion(const Version& version) {
  Conceal({checking_, cancel_});
  version_->setText(VersionText(version));
  Reveal({newerVersion_, version_, question_, yes_, no_});
  yes_->setDefault(true);
  activateWindow();
  yes_->setFocus();
}

// "&Yes".
void CAutoUpdate::DownloadInstaller() {
  Conceal({question_, yes_, no_});
  Reveal({progressLabel_, progress_, cancel_});
  cancel_->setDefault(true);
  cancel_->setFocus();
  // The name comes from the server: it may only ever name a file in the per-user folder.
  if (!IsPlainFileName(installerName_)) return RemoveDownloadsAndCancel();
  // Nor may it name a file that is already there, such as a recovery copy: the download only ever
  // writes, and Cancel only ever removes, a file it created itself.
  download_.setFileName(LocalPath(installerName_));
  if (!download_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return RemoveDownloadsAndCancel();
  installerCreated_ = true;
  Download(installerName_, &download_, services_.maxInstallerBytes, true, &CAutoUpdate::FetchSignature);
}

void CAutoUpdate::FetchSignature(bool transferred) {
  if (!CloseDownload() || !transferred) return RemoveDownloadsAndCancel();
  signature_.close();
  signature_.setData(QByteArray());
  signature_.open(QIODevice::WriteOnly);
  deadline_.start(services_.deadlineMs);
  Download(installerName_ + kSignatureSuffix, &signature_, kSignatureBytes, false, &CAutoUpdate::VerifyAndStart);
}

// An installer is started only with the publisher's signature on exactly the bytes received.
void CAutoUpdate::VerifyAndStart(bool transferred) {
  deadline_.stop();
  signature_.close();
  QString installer = LocalPath(installerName_);
  if (transferred && VerifyInstallerSignature(installer, signature_.data(), services_.publicKey) &&
      services_.startInstaller(installer))
    return done(QDialog::Accepted);
  RemoveDownloadsAndCancel();
}

// Fetches base URL + name into sink, then takes the next step with whether the whole file
// arrived. A transfer that stalls for the stall timeout fails, and so does one that announces or
// brings more than limit bytes, as soon as it does.
void CAutoUpdate::Download(const QString& name, QIODevice* sink, qint64 limit, bool showProgress, Step next) {
  QNetworkRequest request(FileUrl(services_.baseUrl, name));
  // Always from the server: a copy kept from an earlier check could hide a newer version.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setTransferTimeout(services_.stallTimeoutMs);
  received_ = 0;
  transfer_ = network_.get(request);
  transfer_->setReadBufferSize(kReadBufferBytes);
  connect(transfer_, &QNetworkReply::readyRead, this, [this, sink, limit] {
    if (!Take(transfer_->readAll(), sink, limit)) transfer_->abort();
  });
  connect(transfer_, &QNetworkReply::downloadProgress, this, [this, limit](qint64, qint64 total) {
    if (total > limit) transfer_->abort();
  });
  if (showProgress) connect(transfer_, &QNetworkReply::downloadProgress, this, &CAutoUpdate::ShowProgress);
  connect(transfer_, &QNetworkReply::finished, this, [this, sink, limit, next] {
    QNetworkReply* reply = std::exchange(transfer_, nullptr);
    reply->deleteLater();
    const bool complete = reply->error() == QNetworkReply::NoError && Take(reply->readAll(), sink, limit);
    (this->*next)(complete);
  });
}

// Bytes of the running transfer go to its sink while the whole stays within the limit; false past
// it, or when the sink cannot take them.
bool CAutoUpdate::Take(const QByteArray& bytes, QIODevice* sink, qint64 limit) {
  received_ += bytes.size();
  return received_ <= limit && sink->write(bytes) >= 0;
}

void CAutoUpdate::ShowProgress(qint64 received, qint64 total) {
  if (std::optional<ProgressSteps> steps = ProgressFor(received, total)) {
    progress_->setRange(0, steps->maximum);
    progress_->setValue(steps->position);
  }
}

// False when the file could not be written out whole.
bool CAutoUpdate::CloseDownload() {
  bool written = download_.flush();
  download_.close();
  return written;
}

void CAutoUpdate::RemoveDownloadsAndCancel() {
  download_.close();
  folder_ = Platform::PerUserFolder();
  QFile::remove(LocalPath(kLocalVersionFileName));
  if (installerCreated_) QFile::remove(LocalPath(installerName_));
  done(QDialog::Rejected);
}

void CAutoUpdate::reject() {
  startTimer_.stop();
  deadline_.stop();
  if (transfer_) {
    transfer_->abort();
    return;
  }
  RemoveDownloadsAndCancel();
}
