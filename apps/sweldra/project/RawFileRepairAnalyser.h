#pragma once

#include <QString>
#include <QStringList>

// Sorts a project's own raw files into sound ones and ones whose header is not at the start,
// and keeps the first sound one as the reference for repairs. Only raw files with their
// result file beside them are looked at.
class RawFileRepairAnalyser
{
public:
    RawFileRepairAnalyser(const QString &referencePath, const QString &folder,
        const QStringList &rawFileNames);

    // The full paths of the faulty files, in the order of the names.
    QStringList findFaulty();
    // The first sound raw file met; empty when there was none.
    const QString &referencePath() const { return m_referencePath; }

    // The raw path with its suffix replaced by that of the result file.
    static QString resultPathOf(const QString &rawPath);

private:
    QString m_referencePath;
    QString m_folder;
    QStringList m_names;
};
