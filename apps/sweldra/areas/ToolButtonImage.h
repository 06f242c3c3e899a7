#pragma once

#include <QString>

class QToolButton;

// Gives the button its image, or, where the program carries none, the text of what it does.
void setToolButtonImage(QToolButton *button, const QString &image, const QString &text);
