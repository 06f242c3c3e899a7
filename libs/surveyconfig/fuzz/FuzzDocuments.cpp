// Feeds arbitrary bytes to the readers of documents that come from other people's files: the
// survey configuration, property maps in XML, TPU parameter texts and sound-velocity profiles
// (collection XML and comma-separated casts). The first byte picks the reader.

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/TpuParamGroup.h"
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

QString scratchPath()
{
    static const QString path = QDir::temp().filePath(
        QStringLiteral("tvl_fuzz_cast_%1.csv").arg(QCoreApplication::applicationPid()));
    return path;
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
    {
        QFile file(scratchPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytes);
    }
    SurveyConfig::SvpProfile profile;
    if (profile.readCommaFile(scratchPath()))
        profile.cleanUp();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    switch (data[0] % 5) {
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
    default:
        readSvpCast(bytes);
        break;
    }
    return 0;
}
