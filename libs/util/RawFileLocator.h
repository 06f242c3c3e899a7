#pragma once

#include <QString>
#include <QStringList>

namespace Tvl::Util {

// Finds the recorded raw file (".tvlraw") a result file was made from in one folder: the raw
// file of the same base name, else the first listed raw file whose base name occurs in the
// result file's. The folder is listed at most once.
class RawFileLocator
{
public:
    RawFileLocator() = default;
    explicit RawFileLocator(const QString &folder);

    void setFolder(const QString &folder);
    const QString &folder() const { return m_rawFolder; }
    // Empty when none is found.
    QString findRawFile(const QString &resultPath);
    // Whether the folder has been listed (tests).
    bool listed() const { return m_cacheFilled; }

private:
    QString m_rawFolder;
    QStringList m_cachedNames;
    bool m_cacheFilled = false;
};

} // namespace Tvl::Util
