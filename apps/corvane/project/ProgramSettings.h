#pragma once

#include <QStringList>

class QSettings;

// The program's own settings: three flags carried through and the recent projects, oldest
// first, at most 30, each once.
struct ProgramSettings
{
    static constexpr int MaxRecentFiles = 30;

    bool advancedUser = true;
    bool autoReduce = true;
    bool offshoreMode = true;

    void load(QSettings &settings);
    void save(QSettings &settings) const;
    void addRecentFile(const QString &path);
    const QStringList &recentFiles() const { return m_recent; }

private:
    void removeDuplicateRecentFiles();

    QStringList m_recent;
};
