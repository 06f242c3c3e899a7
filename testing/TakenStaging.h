#pragma once

// Every staging folder an export of one target may take beside it, made and locked as exports
// of that target still running would hold them: the next export of the target cannot stage
// beside it and writes into the earlier files. Removed when it goes.

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

namespace Tvl::Testing {

class TakenStaging
{
public:
    // The exports' own numbering: the target's name without its dots, numbered from 1 to 32.
    explicit TakenStaging(const QString &target)
    {
        const QFileInfo info(target);
        const QString stem = info.absolutePath() + QStringLiteral("/.")
            + info.fileName().replace(QLatin1Char('.'), QLatin1Char('_')) + QLatin1Char('-');
        for (int n = 1; n <= 32; ++n) {
            const QString folder = stem + QString::number(n);
            m_taken = QDir().mkpath(folder) && m_taken;
            m_folders.push_back(folder);
            m_locks.push_back(std::make_unique<QLockFile>(folder + QStringLiteral("/.staging.lock")));
            m_taken = m_locks.back()->tryLock(0) && m_taken;
        }
    }
    ~TakenStaging()
    {
        m_locks.clear();
        for (const QString &folder : m_folders)
            QDir(folder).removeRecursively();
    }
    TakenStaging(const TakenStaging &) = delete;
    TakenStaging &operator=(const TakenStaging &) = delete;

    bool taken() const { return m_taken; }

private:
    std::vector<QString> m_folders;
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    bool m_taken = true;
};

} // namespace Tvl::Testing
