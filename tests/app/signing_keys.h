#pragma once
// A key pair of the test's own, and detached signatures made with it as the publisher signs its
// installers.
#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

class SigningKeys {
 public:
  SigningKeys() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    crypto_sign_keypair(Bytes(publicKey), Bytes(secretKey));
  }

  QByteArray Sign(const QByteArray& content) {
    QByteArray signature(crypto_sign_BYTES, 0);
    crypto_sign_detached(Bytes(signature), nullptr, reinterpret_cast<const unsigned char*>(content.constData()),
                         content.size(), Bytes(secretKey));
    return signature;
  }
  static unsigned char* Bytes(QByteArray& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

  QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, 0);
  QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, 0);
};
