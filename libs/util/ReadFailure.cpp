#include "util/ReadFailure.h"

#include <QCoreApplication>
#include <QFileDevice>

namespace Tvl::Util {

QString readFailure(QIODevice &device)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (file == nullptr)
        return QString();
    if (file->error() == QFileDevice::NoError && !file->isSequential()
        && file->pos() < file->size()) {
        char next = 0;
        file->peek(&next, 1);
    }
    if (file->error() == QFileDevice::NoError)
        return QString();
    return QCoreApplication::translate("ReadFailure", "it could not be read past byte %1 (%2)")
        .arg(file->pos())
        .arg(file->errorString());
}

} // namespace Tvl::Util
