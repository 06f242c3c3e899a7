#pragma once

#include <QString>

class QWidget;

// A dialog's window geometry under a key of its own settings group.
namespace Tvl::Planning {

// Nothing happens when the key is missing.
void restoreDialogGeometry(QWidget *dialog, const QString &group, const QString &key);
void saveDialogGeometry(const QWidget *dialog, const QString &group, const QString &key);

} // namespace Tvl::Planning
