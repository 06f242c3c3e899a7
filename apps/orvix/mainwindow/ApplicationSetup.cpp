#include "mainwindow/ApplicationSetup.h"

#include <QApplication>
#include <QSettings>

namespace ApplicationSetup {

namespace {

const QString fileDialogKey = QStringLiteral("UseNonNativeFileDialogs");

} // namespace

void applyFileDialogSetting(QSettings &settings)
{
    if (!settings.contains(fileDialogKey)) {
        settings.setValue(fileDialogKey, false);
        return;
    }
    if (settings.value(fileDialogKey).toBool())
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
}

} // namespace ApplicationSetup
