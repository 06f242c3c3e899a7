#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// Saves a picture of the widget when TVL_SCREENSHOT_DIR names a folder, so that a person
// can look at what the tests drew.
inline void saveScreenshot(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + ".png"));
}
