/*
 * Finds the XML metadata file of a data file and reads it into a header. fillFromMetadata and
 * missingFilesReport both go through metadataPathFor, so the report names the same files that the
 * reading would open. The override statuses are only held here; CodecMbes applies them.
 */
#include "decode/mbes/CodecOptionsMbes.h"

#include "decode/files/FileTypes.h"
#include "decode/mbes/XmlReader.h"
#include "util/FilePaths.h"

#include <QFileInfo>

#include <set>

namespace Tvl::Decode {

namespace {

constexpr int listedNames = 10;

} // namespace

CodecOptionsMbes::CodecOptionsMbes(const QString &folder, bool override, int position, int height)
    : metadataFolder(folder)
    , overrideStatus(override)
    , positionStatus(position)
    , heightStatus(height)
{ }

int CodecOptionsMbes::fileType() const
{
    return FileType::Mbes;
}

std::unique_ptr<ICodecOptions> CodecOptionsMbes::clone() const
{
    return std::make_unique<CodecOptionsMbes>(*this);
}

QString CodecOptionsMbes::metadataPathFor(const QString &dataFile) const
{
    QString base = QFileInfo(dataFile).completeBaseName();
    // Chops one character more than the word, for the separator before it: "L12_rejected.bin"
    // becomes "L12" and leads to "L12.xml". The case of the word does not matter.
    if (base.right(8).toUpper() == QLatin1String("REJECTED"))
        base.chop(9);
    return Util::joinPath(metadataFolder, base + QStringLiteral(".xml"));
}

bool CodecOptionsMbes::fillFromMetadata(WsvMbes::MbesHeader &header, const QString &dataFile) const
{
    // Without a data file the header keeps its defaults.
    if (dataFile.isEmpty())
        return false;
    return WsvMbes::XmlReader(metadataPathFor(dataFile)).read(header);
}

QString CodecOptionsMbes::missingFilesReport(const QStringList &dataFiles) const
{
    int missing = 0;
    std::set<QString> names;
    for (const QString &dataFile : dataFiles) {
        const QString metadata = metadataPathFor(dataFile);
        if (QFileInfo::exists(metadata))
            continue;
        ++missing;
        // The first ten different names found are kept; the set then lists them in sorted order.
        if (int(names.size()) < listedNames)
            names.insert(QFileInfo(metadata).fileName());
    }
    QStringList list(names.begin(), names.end());
    QString report = list.join(QLatin1Char('\n'));
    if (missing > listedNames)
        report += QStringLiteral("\n+") + QString::number(missing - listedNames);
    return report;
}

} // namespace Tvl::Decode
