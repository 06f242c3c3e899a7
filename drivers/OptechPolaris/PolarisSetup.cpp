#include "PolarisSetup.h"

namespace {

const QString usePpsKey = QStringLiteral("UsePPS");
const QString removeKey = QStringLiteral("RemoveSurveyFromMemory");
const QString threadKey = QStringLiteral("ThreadUsage");

} // namespace

PolarisSetup::~PolarisSetup() = default;

QVariantMap PolarisSetup::toMap() const
{
    return { { usePpsKey, usePps }, { removeKey, removeSurveyFromMemory },
        { threadKey, threadUsage } };
}

bool PolarisSetup::fromMap(const QVariantMap &map)
{
    if (!map.contains(usePpsKey))
        return false;
    *this = PolarisSetup();
    usePps = map.value(usePpsKey).toBool();
    removeSurveyFromMemory = map.value(removeKey).toBool();
    threadUsage = map.value(threadKey).toDouble();
    return true;
}
