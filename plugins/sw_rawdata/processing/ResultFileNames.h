#pragma once

#include <QSet>
#include <QString>

namespace Tvl::MbeProc {

// Names of the result files of one processing session.
class ResultFileNames
{
public:
    // The result file of a raw file: prefix + its file name, without the extension when that
    // is the own raw format's, + ".tvlres", in the output folder.
    static QString predictedPath(
        const QString &outputFolder, const QString &rawFilePath, const QString &prefix);
    // Whether prefix + a file name stays a plain file name.
    static bool isUsablePrefix(const QString &prefix);

    // The path to create for a raw file, or empty when none may be. A file already on disk
    // before this session may belong to a project and is never written over; a name already
    // used in this session (two raw files of one name from different folders) gets "_2",
    // "_3", ... before its ".tvlres".
    QString claim(const QString &predicted);

private:
    QSet<QString> m_claimed;
};

} // namespace Tvl::MbeProc
