#include "mainwindow/AlreadyRunningBox.h"

#include <QPushButton>
#include <QTimer>

QString AlreadyRunningBox::informativeMessage()
{
    return QStringLiteral(
        "Orvix is already running.\nNote that this can be changed in the Preferences dialog, "
        "various tab.\n[This message will close automatically after 5 seconds.]");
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
