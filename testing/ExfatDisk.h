#pragma once

// A small exFAT disk mounted on a folder through FUSE, as a USB stick is: it ignores case and
// refuses the characters Windows refuses in a name (? : * " < > |). Needs root, exfatprogs and
// exfat-fuse; mounted() tells whether it took. Unmounted and its image removed when it goes.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace Tvl::Testing {

class ExfatDisk
{
public:
    explicit ExfatDisk(const QString &folder, qint64 bytes = 64 * 1024 * 1024)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QString image = m_image.filePath(QStringLiteral("exfat.img"));
        {
            QFile file(image);
            if (!m_image.isValid() || !file.open(QIODevice::WriteOnly) || !file.resize(bytes))
                return;
        }
        if (run(QStringLiteral("mkfs.exfat"), { image }).isNull())
            return;
        m_loop = run(QStringLiteral("losetup"), { QStringLiteral("-f"), QStringLiteral("--show"), image })
                     .trimmed();
        if (m_loop.isEmpty())
            return;
        m_mounted = !run(QStringLiteral("mount.exfat-fuse"), { m_loop, folder }).isNull();
    }
    ~ExfatDisk()
    {
        if (m_mounted)
            run(QStringLiteral("umount"), { QStringLiteral("-l"), m_folder });
        if (!m_loop.isEmpty())
            run(QStringLiteral("losetup"), { QStringLiteral("-d"), m_loop });
    }
    ExfatDisk(const ExfatDisk &) = delete;
    ExfatDisk &operator=(const ExfatDisk &) = delete;

    bool mounted() const { return m_mounted; }

private:
    // The program's output; a null string when it failed.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            return QString();
        return QString::fromLocal8Bit(process.readAllStandardOutput()) + QLatin1Char(' ');
    }

    QString m_folder;
    QTemporaryDir m_image;
    QString m_loop;
    bool m_mounted = false;
};

} // namespace Tvl::Testing
