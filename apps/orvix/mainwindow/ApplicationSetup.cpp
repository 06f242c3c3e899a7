#include "mainwindow/ApplicationSetup.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>

namespace ApplicationSetup {

namespace {

const QString fileDialogKey = QStringLiteral("UseNonNativeFileDialogs");

} // namespace

void initialize()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
    if (QStyleFactory::keys().contains(QStringLiteral("WindowsVista")))
        QApplication::setStyle(QStringLiteral("WindowsVista"));

    QSettings::setDefaultFormat(QSettings::IniFormat);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder);
}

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
