/*
 * Stands in for the user in tests: inform and ask append to the same two lists, so titles and
 * shown stay paired by index in call order, and the icon and buttons offered are dropped.
 */
#pragma once

#include "shared/IUserPrompt.h"

#include <QStringList>

namespace ExportTest {

// Notes every message and answers questions with the answer set.
class RecordingPrompt : public IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &title, const QString &text) override
    {
        titles << title;
        shown << text;
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &title, const QString &text,
        QMessageBox::StandardButtons) override
    {
        titles << title;
        shown << text;
        return answer;
    }

    QStringList titles;
    QStringList shown;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

} // namespace ExportTest
