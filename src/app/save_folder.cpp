#include "app/save_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/path_rules.h"

namespace halvo {

std::string SaveFolder::Proposed() const { return last_.empty() ? PicturesFolder() : last_; }

void SaveFolder::Used(const std::string& picturePath) { last_ = FolderOf(picturePath); }

std::string PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // A dialog opened in a folder that is not there shows some other place.
  if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
    return QFile::encodeName(pictures).toStdString();
  return QFile::encodeName(QDir::homePath()).toStdString();
}

}  // namespace halvo
