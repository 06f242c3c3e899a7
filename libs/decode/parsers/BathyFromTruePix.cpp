#include "decode/parsers/BathyFromTruePix.h"

namespace Tvl::Decode {

namespace {
const QString key = QStringLiteral("BathyFromTruePix");
}

bool readBathyFromTruePix(const QVariantMap &settings)
{
    return settings.value(key, false).toBool();
}

void writeBathyFromTruePix(QVariantMap &settings, bool fromTruePix)
{
    settings.insert(key, fromTruePix);
}

} // namespace Tvl::Decode
