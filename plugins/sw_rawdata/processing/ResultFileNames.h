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

    // The path to write for a raw file. A file already on disk there is the result of an
    // earlier processing of the same raw file and is replaced; a name already used in this
    // session (two raw files of one name from different folders) gets "_2", "_3", ... before
    // its ".tvlres", the same numbers in every session of the same files.
    QString claim(const QString &predicted);

private:
    QSet<QString> m_claimed;
};

} // namespace Tvl::MbeProc
