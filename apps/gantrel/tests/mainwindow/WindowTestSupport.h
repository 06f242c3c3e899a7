#pragma once

#include "mainwindow/Gantrel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

bool windowTestsHaveDisplay();

#define SKIP_WITHOUT_DISPLAY()                                                                    \
    do {                                                                                          \
        if (!windowTestsHaveDisplay())                                                            \
            GTEST_SKIP() << "no X display (run under xvfb-run)";                                  \
    } while (false)

// Answers the next message box with the button and keeps its title and text. Its polls end
// with it: a box of a later test is not answered by one gone.
struct MessageCatcher
{
    QString title;
    QString text;
    int seen = 0;

    void answerNext(QMessageBox::StandardButton button)
    {
        QTimer::singleShot(0, &m_context, [this, button] { poll(button, 200); });
    }

private:
    void poll(QMessageBox::StandardButton button, int triesLeft)
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            ++seen;
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->reject();
            return;
        }
        if (triesLeft > 0)
            QTimer::singleShot(
                10, &m_context, [this, button, triesLeft] { poll(button, triesLeft - 1); });
    }

    QObject m_context;
};

// Shows the window and opens both files as a start with the survey as its
// argument does.
inline void openAtStart(Gantrel &window, const QString &surveyFile, const QString &blockFile)
{
    window.show();
    window.settings().surveyFile = surveyFile;
    window.settings().templateFile = blockFile;
    window.setArgumentFile(surveyFile);
    window.LoadLastFiles();
}
