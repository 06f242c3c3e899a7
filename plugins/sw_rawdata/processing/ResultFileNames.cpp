/*
 * Builds result file paths from raw file names and keeps them apart within one session.
 * predictedPath() works without state; claim() takes its result and records what it returns in
 * m_claimed, so the numbers follow the order of the calls.
 */
#include "processing/ResultFileNames.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QFileInfo>

namespace Tvl::MbeProc {

namespace {

const QString resultSuffix = QStringLiteral(".tvlres");

} // namespace

QString ResultFileNames::predictedPath(
    const QString &outputFolder, const QString &rawFilePath, const QString &prefix)
{
    QString name = prefix + QFileInfo(rawFilePath).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // "tvl" may stand anywhere in the extension: line1.TVLRAW becomes line1.tvlres, line2.all
    // becomes line2.all.tvlres.
    if (dot >= 0 && name.mid(dot + 1).contains(QLatin1String("tvl"), Qt::CaseInsensitive))
        name.truncate(dot);
    return QDir::cleanPath(outputFolder + QLatin1Char('/') + name + resultSuffix);
}

bool ResultFileNames::isUsablePrefix(const QString &prefix)
{
    // The x stands in for the file name, so the prefix is judged as a beginning.
    return prefix.isEmpty() || Util::isValidFileName(prefix + QLatin1Char('x'));
}

QString ResultFileNames::claim(const QString &predicted)
{
    if (!m_claimed.contains(predicted)) {
        m_claimed.insert(predicted);
        return predicted;
    }
    // Cuts by length alone, so predicted must end in resultSuffix.
    const QString base = predicted.left(predicted.size() - resultSuffix.size());
    for (int number = 2;; ++number) {
        const QString candidate = base + QLatin1Char('_') + QString::number(number) + resultSuffix;
        // A numbered name can itself be taken, by a raw file called line1_2 for instance.
        if (!m_claimed.contains(candidate)) {
            m_claimed.insert(candidate);
            return candidate;
        }
    }
}

} // namespace Tvl::MbeProc
