#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QWidget>

namespace Tvl::Testing {

// The widget as drawn; saved as name.png under TVL_SCREENSHOT_DIR when that is set.
inline QImage screenshot(QWidget &widget, const QString &name)
{
    widget.show();
    // Layouts and resize handlers settle before the picture.
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    const QString out = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!out.isEmpty())
        image.save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

} // namespace Tvl::Testing
