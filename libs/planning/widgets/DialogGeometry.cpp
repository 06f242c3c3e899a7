#include "planning/widgets/DialogGeometry.h"

#include "util/widgets/WindowGeometry.h"

#include <QSettings>
#include <QWidget>

namespace Tvl::Planning {

void restoreDialogGeometry(QWidget *dialog, const QString &group, const QString &key)
{
    QSettings settings;
    settings.beginGroup(group);
    const QByteArray bytes = settings.value(key).toByteArray();
    if (!bytes.isEmpty())
        Util::restoreGeometryBytes(dialog, bytes);
}

void saveDialogGeometry(const QWidget *dialog, const QString &group, const QString &key)
{
    QSettings settings;
    settings.beginGroup(group);
    settings.setValue(key, dialog->saveGeometry());
}

} // namespace Tvl::Planning
