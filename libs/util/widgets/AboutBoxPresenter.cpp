#include "util/widgets/AboutBoxPresenter.h"

#include "widgets/about/AboutBox.h"

#include <QIcon>

namespace Tvl::AppUtil {

void AboutBoxPresenter::present(const QString &title, const QString &text, const QStringList &lines,
    const QIcon &icon, QWidget *parent)
{
    // The caller's own lines follow the version lines.
    QStringList all { text };
    all += lines;
    Widgets::AboutBox box(title, all.join(QLatin1Char('\n')), icon, parent);
    box.exec();
}

} // namespace Tvl::AppUtil
