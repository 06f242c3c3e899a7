#include "util/widgets/OffscreenMessageEcho.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

#include <iostream>

namespace Tvl::AppUtil {

OffscreenMessageEcho::OffscreenMessageEcho(std::ostream &out, QObject *parent)
    : QObject(parent)
    , m_out(out)
{ }

bool OffscreenMessageEcho::isScreenless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void OffscreenMessageEcho::installWhenScreenless()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !isScreenless())
        return;
    // Once per application, however often the start-up runs.
    if (app->findChild<OffscreenMessageEcho *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new OffscreenMessageEcho(std::cerr, app));
}

QString OffscreenMessageEcho::describe(const QMessageBox &box)
{
    QString text = QStringLiteral("Message box \"") + box.windowTitle() + QStringLiteral("\": ")
        + box.text();
    for (const QString &more : { box.informativeText(), box.detailedText() })
        if (!more.isEmpty())
            text += QLatin1Char('\n') + more;
    return text;
}

bool OffscreenMessageEcho::eventFilter(QObject *watched, QEvent *event)
{
    // Show reaches the box itself once each time it opens; its children's shows are not boxes.
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            m_out << describe(*box).toLocal8Bit().constData() << std::endl;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Tvl::AppUtil
