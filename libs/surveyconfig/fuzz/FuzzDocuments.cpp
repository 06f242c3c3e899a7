// Feeds arbitrary bytes to the readers of documents that come from other people's files: the
// survey configuration, property maps in XML, TPU parameter texts and sound-velocity profiles
// (collection XML, comma-separated casts, the text layouts of probes and the TPU preset
// files). The first byte picks the reader.

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/TpuParamGroup.h"
#include "surveyconfig/settings/TpuPresets.h"
#include "surveyconfig/svp/SvpFileImporter.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "util/VariantMapXml.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>

namespace {

using namespace Tvl;

QString scratchPath(const QString &suffix = QStringLiteral("csv"))
{
    return QDir::temp().filePath(
        QStringLiteral("tvl_fuzz_cast_%1.%2").arg(QCoreApplication::applicationPid()).arg(suffix));
}

bool writeScratch(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

void readSurveyConfiguration(const QByteArray &bytes)
{
    SurveyConfig::SurveyConfiguration configuration;
    configuration.loadFromByteArray(bytes);
}

void readVariantMap(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    QVariantMap map;
    Util::readVariantMapXml(reader.name().toString(), map, reader);
    // The values' own text form, as the readers of settings records meet it.
    const QString text = QString::fromLatin1(bytes);
    Util::variantFromText(text);
    Util::variantListFromText(text);
}

void readTpuText(const QByteArray &bytes)
{
    SurveyConfig::TpuParamGroup group;
    group.fromText(QString::fromUtf8(bytes));
}

void readSvpCollection(const QByteArray &bytes)
{
    SurveyConfig::SvpProfileCollection collection;
    QXmlStreamReader reader(bytes);
    collection.readCollectionXml(reader);
}

void readSvpCast(const QByteArray &bytes)
{
    if (!writeScratch(scratchPath(), bytes))
        return;
    SurveyConfig::SvpProfile profile;
    if (profile.readCommaFile(scratchPath()))
        profile.cleanUp();
}

// The byte after the picker chooses the suffix, which some layouts ask for.
void importSvpText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    static const char *const suffixes[] = { "txt", "vpd", "vp2", "asvp", "svp" };
    const QString path = scratchPath(QLatin1String(suffixes[uint8_t(bytes[0]) % 5]));
    if (!writeScratch(path, bytes.mid(1)))
        return;
    SurveyConfig::SvpProfile profile;
    SurveyConfig::SvpFileImporter importer(profile);
    if (importer.importFile(path))
        importer.writeSvpVersion2(path);
    QFile::remove(path);
}

void readTpuPresets(const QByteArray &bytes)
{
    const QString name
        = QStringLiteral("tvl_fuzz_tpu_%1.txt").arg(QCoreApplication::applicationPid());
    if (!writeScratch(QDir::temp().filePath(name), bytes))
        return;
    SurveyConfig::TpuPresetList presets;
    SurveyConfig::readTpuPresetFile(presets, QDir::tempPath(), name);
    SurveyConfig::sortTpuPresets(presets);
    for (const SurveyConfig::TpuParamGroup &preset : presets)
        SurveyConfig::tpuPresetLine(preset);
    QDir::temp().remove(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    switch (data[0] % 7) {
    case 0:
        readSurveyConfiguration(bytes);
        break;
    case 1:
        readVariantMap(bytes);
        break;
    case 2:
        readTpuText(bytes);
        break;
    case 3:
        readSvpCollection(bytes);
        break;
    case 4:
        readSvpCast(bytes);
        break;
    case 5:
        importSvpText(bytes);
        break;
    default:
        readTpuPresets(bytes);
        break;
    }
    return 0;
}
