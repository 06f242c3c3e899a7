// Feeds arbitrary text to the settings-map readers of the format definitions, the form in
// which devices and loggers keep them: each line "key=value" sets one entry (a value of
// digits becomes an integer), then a format definition and the stream definitions are read.

#include "decode/formats/FormatDef.h"
#include "decode/formats/StreamDef.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QVariantMap map;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        bool isNumber = false;
        const int number = value.toInt(&isNumber);
        map.insert(line.left(equals), isNumber ? QVariant(number) : QVariant(value));
    }
    Tvl::Decode::Fmt::FormatDef format;
    format.fromSettingsMap(map, QString());
    format.fromSettingsMap(map, QStringLiteral("Stream1_"));
    Tvl::Decode::Fmt::StreamDefList streams;
    Tvl::Decode::Fmt::readStreamDefs(streams, map);
    return 0;
}
