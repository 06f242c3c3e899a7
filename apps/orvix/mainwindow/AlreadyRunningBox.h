#pragma once

#include <QMessageBox>

// What a second instance shows before it ends: a critical box whose one OK
// button clicks itself after a while.
class AlreadyRunningBox : public QMessageBox
{
    Q_OBJECT

public:
    static constexpr int autoCloseMilliseconds = 5000;
    static QString informativeMessage();
    // In place of informativeMessage() where whether Orvix already runs cannot be told.
    static QString unknownMessage(const QString &why);

    explicit AlreadyRunningBox(
        int autoCloseAfterMs = autoCloseMilliseconds, QWidget *parent = nullptr);
};
