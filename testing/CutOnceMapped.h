#pragma once

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QString>

namespace Tvl::Testing {

// Installed as the application's event filter: cuts a file to a length at the first event
// after the process mapped it, as another program would while a command reads it. Its own
// timer gives every handling of events one to look at.
class CutOnceMapped : public QObject
{
public:
    CutOnceMapped(const QString &path, qint64 length)
        : m_path(QFileInfo(path).canonicalFilePath().toUtf8())
        , m_length(length)
    {
        startTimer(0);
    }
    bool eventFilter(QObject *, QEvent *) override
    {
        if (!cut && mapped())
            cut = QFile::resize(QString::fromUtf8(m_path), m_length);
        return false;
    }

    bool cut = false;

private:
    bool mapped() const
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(m_path);
    }

    QByteArray m_path;
    qint64 m_length;
};

} // namespace Tvl::Testing
