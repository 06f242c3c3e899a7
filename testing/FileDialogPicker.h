#pragma once

// Answers the next file dialog that opens while it lives with a path, typed in.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>

namespace Tvl::Testing {

// Picks the file or folder in the next file dialog that opens while it lives.
class FileDialogPicker
{
public:
    explicit FileDialogPicker(const QString &path)
        : m_path(path)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible()) {
                // Typed in, as a person does: selectFile leaves the name box alone once it
                // has the focus, and the accept is then turned down with the dialog left open.
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                if (name == nullptr)
                    return;
                name->setText(m_path);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                m_timer.stop();
                return;
            }
        }
    }
    QString m_path;
    QTimer m_timer;
};

} // namespace Tvl::Testing
