#include "mainwindow/RecordActionLook.h"

#include <QAction>
#include <QIcon>
#include <QVariant>

namespace {

const char *const autoLogProperty = "AutoLog";

QIcon recordIcon(const QString &suffix)
{
    QIcon icon;
    icon.addFile(
        QStringLiteral(":/Orvix/Resources/media-record-") + suffix + QStringLiteral(".png"),
        QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/Orvix/Resources/media-playback-stop-2-") + suffix
            + QStringLiteral(".png"),
        QSize(), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

void RecordActionLook::install(QAction *action)
{
    action->setProperty("N", QVariant::fromValue(action->icon()));
    action->setProperty("L", QVariant::fromValue(recordIcon(QStringLiteral("L"))));
    action->setProperty("A", QVariant::fromValue(recordIcon(QStringLiteral("A"))));
    action->setProperty("R", QVariant::fromValue(recordIcon(QStringLiteral("R"))));
    action->setProperty(autoLogProperty, 0);
}

void RecordActionLook::apply(QAction *action, int mode)
{
    if (action->property(autoLogProperty).toInt() == mode)
        return;
    const char *iconName = "N";
    QString tip = QStringLiteral("Start or Stop recording");
    switch (mode) {
    case 1:
        iconName = "R";
        tip += QStringLiteral(" [Auto Recording REMOTE]");
        break;
    case 2:
        iconName = "L";
        tip += QStringLiteral(" [Auto Recording Line]");
        break;
    case 3:
        iconName = "A";
        tip += QStringLiteral(" [Auto Recording Area]");
        break;
    default:
        break;
    }
    action->setIcon(action->property(iconName).value<QIcon>());
    action->setToolTip(tip);
    action->setProperty(autoLogProperty, mode);
}
