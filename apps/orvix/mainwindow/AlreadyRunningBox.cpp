#include "mainwindow/AlreadyRunningBox.h"

#include <QPushButton>
#include <QTimer>

QString AlreadyRunningBox::informativeMessage()
{
    return QStringLiteral(
        "Orvix is already running.\nNote that this can be changed in the Preferences dialog, "
        "various tab.\n[This message will close automatically after 5 seconds.]");
}

QString AlreadyRunningBox::unknownMessage(const QString &why)
{
    return QStringLiteral("Orvix cannot tell whether it is already running, so it does not start: the "
                          "mark a running Orvix holds cannot be made (%1)\n[This message will close "
                          "automatically after 5 seconds.]")
        .arg(why);
}

AlreadyRunningBox::AlreadyRunningBox(int autoCloseAfterMs, QWidget *parent)
    : QMessageBox(parent)
{
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/Orvix.png")));
    setText(QStringLiteral("Orvix"));
    setInformativeText(informativeMessage());
    setIcon(QMessageBox::Critical);
    QPushButton *ok = addButton(QMessageBox::Ok);

    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("AutoCloseTimer"));
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(autoCloseAfterMs);
    connect(timer, &QTimer::timeout, ok, &QAbstractButton::click);
    timer->start();
}
