/*
 * Reads and writes the player's kept choices through a new QSettings for each call, under
 * organisation Halvo and application halvo-player. The language is kept as an integer and the open
 * folder as raw bytes.
 */
#include "app/kept_choices.h"

#include <QSettings>

namespace halvo {
namespace {

QSettings Settings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Halvo"),
                   QStringLiteral("halvo-player"));
}

QString KeyOf(KeptFolder) { return QStringLiteral("folders/open"); }

const QString kLanguageKey = QStringLiteral("language");

}  // namespace

std::optional<int> KeptLanguage() {
  bool ok = false;
  const int value = Settings().value(kLanguageKey).toInt(&ok);
  // A missing or non-numeric value gives nothing rather than 0.
  return ok ? std::optional<int>(value) : std::nullopt;
}

void KeepLanguage(LanguageId language) { Settings().setValue(kLanguageKey, Index(language)); }

// Kept as bytes: a folder's name need not be UTF-8 text.
std::string KeptFolderPath(KeptFolder kind) {
  return Settings().value(KeyOf(kind)).toByteArray().toStdString();
}

void KeepFolder(KeptFolder kind, const std::string& folder) {
  Settings().setValue(KeyOf(kind), QByteArray::fromStdString(folder));
}

}  // namespace halvo
