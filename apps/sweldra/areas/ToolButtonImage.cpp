/*
 * Shows the image if its file exists, and otherwise switches the button to a text-only style.
 */
#include "areas/ToolButtonImage.h"

#include <QFile>
#include <QIcon>
#include <QToolButton>

void setToolButtonImage(QToolButton *button, const QString &image, const QString &text)
{
    if (QFile::exists(image)) {
        button->setIcon(QIcon(image));
        return;
    }
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
}
