#include "util/widgets/IUserPrompt.h"

namespace Tvl::Util {

IUserPrompt::~IUserPrompt() = default;

int IUserPrompt::choose(
    QMessageBox::Icon, const QString &, const QString &, const QStringList &buttons)
{
    return int(buttons.size()) - 1;
}

} // namespace Tvl::Util
