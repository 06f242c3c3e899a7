#include "util/widgets/IFileChooser.h"

namespace Tvl::Util {

IFileChooser::~IFileChooser() = default;

QStringList IFileChooser::openFiles(
    const QString &title, const QString &start, const QString &filter)
{
    const QString path = openFile(title, start, filter);
    return path.isEmpty() ? QStringList() : QStringList { path };
}

} // namespace Tvl::Util
