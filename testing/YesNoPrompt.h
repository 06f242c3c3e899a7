#pragma once

#include "testing/RecordingPrompt.h"

namespace Tvl::Testing {

// Answers a window's boxes as a user who says yes (or no) to everything: the first of the
// affirmative buttons offered (Yes, Open, Ok) or of the negative ones (No, Cancel); the first
// or the last of chosen buttons. Keeps the questions and the messages apart, in order.
class YesNoPrompt : public RecordingPrompt
{
public:
    void inform(QMessageBox::Icon icon, const QString &title, const QString &text) override
    {
        RecordingPrompt::inform(icon, title, text);
        messages << text;
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons) override
    {
        RecordingPrompt::ask(icon, title, text, buttons);
        questions << text;
        static constexpr QMessageBox::StandardButton yeses[]
            = { QMessageBox::Yes, QMessageBox::Open, QMessageBox::Ok };
        static constexpr QMessageBox::StandardButton noes[]
            = { QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok };
        for (QMessageBox::StandardButton pick : yes ? yeses : noes)
            if (buttons.testFlag(pick))
                return pick;
        return QMessageBox::NoButton;
    }
    int choose(QMessageBox::Icon, const QString &title, const QString &text,
        const QStringList &buttons) override
    {
        titles << title;
        shown << text;
        questions << text;
        return yes ? 0 : int(buttons.size()) - 1;
    }

    QStringList questions;
    QStringList messages;
    bool yes = true;
};

} // namespace Tvl::Testing
