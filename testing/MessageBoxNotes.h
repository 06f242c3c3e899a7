#pragma once

#include "testing/ModalAnswer.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>

namespace Tvl::Testing {

// Notes the text of every message box that comes up modally while it lives and closes it with
// its Ok, a question with its Yes: for code that tells through a real message box.
class MessageBoxNotes : public ModalAnswer<QMessageBox>
{
public:
    explicit MessageBoxNotes(QStringList &texts)
        : ModalAnswer<QMessageBox>([&texts](QMessageBox &box) {
            texts << box.text();
            QAbstractButton *button = box.button(QMessageBox::Ok);
            if (!button)
                button = box.button(QMessageBox::Yes);
            if (button)
                button->click();
            else
                box.reject();
        })
    {
    }
};

} // namespace Tvl::Testing
