#pragma once

#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// At the next pass of the event loop: notes the title and label of each progress window under
// the window as "title|label" and presses its Cancel.
inline void cancelProgressSoon(QWidget &window, QStringList &titles)
{
    QTimer::singleShot(0, [&window, &titles] {
        for (auto *progress : window.findChildren<QProgressDialog *>()) {
            titles << progress->windowTitle() + QLatin1Char('|') + progress->labelText();
            if (auto *cancel = progress->findChild<QPushButton *>())
                cancel->click();
        }
    });
}
