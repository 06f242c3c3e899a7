#include "shared/IUserPrompt.h"

IUserPrompt::~IUserPrompt() = default;

int IUserPrompt::choose(QMessageBox::Icon, const QString &, const QString &, const QStringList &buttons)
{
    return int(buttons.size()) - 1;
}
