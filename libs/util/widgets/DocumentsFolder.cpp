#include "util/widgets/DocumentsFolder.h"

#include "util/StandardFolders.h"

#include <QMessageBox>

namespace Tvl::AppUtil {

QString madeDocumentsFolder(QWidget *window)
{
    QString problem;
    const QString folder = Util::madeDocumentsFolder(&problem);
    if (!problem.isEmpty())
        QMessageBox::warning(window, QStringLiteral("Documents Folder"), problem);
    return folder;
}

} // namespace Tvl::AppUtil
