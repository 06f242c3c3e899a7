#include "decode/parsers/GrabDredgingSentence.h"

#include <QStringList>

namespace Tvl::Decode {

QString writeGrabDredgingSentence(const GrabDredgingRecord &record)
{
    const QMap<QString, QVariant> values = record.toValueMap();
    QStringList fields;
    // QMap orders its keys by character code, as the sentence wants.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        fields << it.key() + QLatin1Char('=') + QString::number(it.value().toDouble(), 'f', 3);
    return QStringLiteral("$ZEDAVIZ,Version=1,") + fields.join(QLatin1Char(','))
        + QStringLiteral("\r\n");
}

bool readGrabDredgingSentence(GrabDredgingRecord &record, const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2 || parts[0] != QLatin1String("$ZEDAVIZ")
        || parts[1] != QLatin1String("Version=1"))
        return false;
    QMap<QString, QVariant> values;
    for (int i = 2; i < parts.size(); ++i) {
        const QStringList pieces = parts[i].split(QLatin1Char('='));
        if (pieces.size() != 2)
            continue;
        // toDouble ignores surrounding white space such as the line end and gives 0 for text.
        values.insert(pieces[0], pieces[1].toDouble());
    }
    return record.fromValueMap(values);
}

} // namespace Tvl::Decode
