#include "project/ProgramSettings.h"

#include <QFileInfo>
#include <QSet>
#include <QSettings>

namespace {

QString slashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

void ProgramSettings::load(QSettings &settings)
{
    m_recent.clear();
    advancedUser = settings.value(QStringLiteral("ProgramSettings/AdvancedUser"), true).toBool();
    autoReduce = settings.value(QStringLiteral("ProgramSettings/AutoReduce"), true).toBool();
    offshoreMode = settings.value(QStringLiteral("ProgramSettings/OffshoreMode"), true).toBool();
    const QString countKey = QStringLiteral("ProgramSettings/RecentFileCount");
    if (!settings.contains(countKey))
        return;
    const int count = settings.value(countKey).toInt();
    // The count comes from the file: only the entries that are there.
    for (int n = 1; n <= count; ++n) {
        const QString key = QStringLiteral("ProgramSettings/RecentFile") + QString::number(n);
        if (!settings.contains(key))
            break;
        const QString path = settings.value(key).toString();
        if (QFileInfo(path).isFile())
            m_recent << path;
    }
    removeDuplicateRecentFiles();
}

void ProgramSettings::save(QSettings &settings) const
{
    settings.setValue(QStringLiteral("ProgramSettings/AdvancedUser"), advancedUser);
    settings.setValue(QStringLiteral("ProgramSettings/AutoReduce"), autoReduce);
    settings.setValue(QStringLiteral("ProgramSettings/OffshoreMode"), offshoreMode);
    settings.setValue(QStringLiteral("ProgramSettings/RecentFileCount"), m_recent.size());
    for (int i = 0; i < m_recent.size(); ++i)
        settings.setValue(QStringLiteral("ProgramSettings/RecentFile") + QString::number(i + 1),
            m_recent[i]);
}

void ProgramSettings::addRecentFile(const QString &path)
{
    m_recent << slashes(path);
    if (m_recent.size() > MaxRecentFiles)
        m_recent.removeFirst();
    removeDuplicateRecentFiles();
}

void ProgramSettings::removeDuplicateRecentFiles()
{
    QSet<QString> seen;
    for (int i = m_recent.size() - 1; i >= 0; --i) {
        const QString text = slashes(m_recent[i]);
        if (seen.contains(text))
            m_recent.removeAt(i);
        else
            seen.insert(text);
    }
}
