#include "util/widgets/AboutBoxPresenter.h"

#include <QIcon>
#include <QMessageBox>

namespace Tvl::AppUtil {

void AboutBoxPresenter::present(const QString &title, const QString &text, const QStringList &lines,
    const QIcon &icon, QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(64, 64));
    if (!lines.isEmpty())
        box.setInformativeText(lines.join(QLatin1Char('\n')));
    box.exec();
}

} // namespace Tvl::AppUtil
