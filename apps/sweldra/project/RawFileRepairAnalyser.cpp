#include "project/RawFileRepairAnalyser.h"

#include "util/MappedFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr char rawTag[] = "TVL RAW";
constexpr int rawTagSize = 7;

} // namespace

RawFileRepairAnalyser::RawFileRepairAnalyser(
    const QString &referencePath, const QString &folder, const QStringList &rawFileNames)
    : m_referencePath(referencePath)
    , m_folder(folder)
    , m_names(rawFileNames)
{
}

QString RawFileRepairAnalyser::resultPathOf(const QString &rawPath)
{
    const QFileInfo info(rawPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral(".tvlres");
}

QStringList RawFileRepairAnalyser::findFaulty()
{
    QStringList faulty;
    for (const QString &name : m_names) {
        const QString path = QDir(m_folder).filePath(name);
        if (!QFileInfo::exists(resultPathOf(path)))
            continue;
        Tvl::Util::MappedFile file(path, Tvl::Util::MappedFile::defaultThreshold);
        if (!file.isOpen())
            continue;
        const bool sound
            = file.size() >= rawTagSize && std::memcmp(file.begin(), rawTag, rawTagSize) == 0;
        if (!sound)
            faulty << path;
        else if (m_referencePath.isEmpty())
            m_referencePath = path;
    }
    return faulty;
}
