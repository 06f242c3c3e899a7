#pragma once

#include "util/widgets/IUserPrompt.h"

#include <QObject>

// Answers for a session nobody attends: every question No (or the way out of its buttons),
// every message and question written to standard output for the caller to read, and every
// modal dialog cancelled as soon as it shows (an event filter on the application).
class UnattendedPrompt : public QObject, public Tvl::Util::IUserPrompt
{
    Q_OBJECT

public:
    explicit UnattendedPrompt(QObject *parent = nullptr);

    void inform(QMessageBox::Icon icon, const QString &title, const QString &text) override;
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons) override;
    int choose(QMessageBox::Icon icon, const QString &title, const QString &text,
        const QStringList &buttons) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
