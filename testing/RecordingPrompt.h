#pragma once

#include "util/widgets/IUserPrompt.h"

#include <QStringList>

namespace Tvl::Testing {

// Notes every message and answers questions with the answer set.
class RecordingPrompt : public Tvl::Util::IUserPrompt
{
public:
    RecordingPrompt() = default;
    explicit RecordingPrompt(QMessageBox::StandardButton answerGiven)
        : answer(answerGiven)
    { }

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

} // namespace Tvl::Testing
