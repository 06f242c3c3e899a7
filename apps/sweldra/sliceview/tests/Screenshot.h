#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// Saves the widget as a PNG when TVL_SCREENSHOT_DIR names a folder, for looking at by eye.
inline void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    widget->show();
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
