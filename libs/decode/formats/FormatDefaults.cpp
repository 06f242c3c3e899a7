#include "decode/formats/FormatDefaults.h"

#include "decode/formats/FieldDef.h"
#include "decode/formats/ItemKinds.h"
#include "surveyconfig/ItemTypeNames.h"

namespace Tvl::Decode::Fmt {

namespace {

constexpr int32_t commentItem = 101;
constexpr int32_t geoLocatorKind = 8;

} // namespace

QString defaultFormatString(int32_t dataType, int32_t itemId)
{
    switch (dataType) {
    case 2:
        return QStringLiteral("%.0f");
    case 6:
        return QStringLiteral("%.2f");
    case 10:
        return itemId == commentItem ? QStringLiteral("--") : QStringLiteral("%s");
    case 14:
        return QStringLiteral("dd-MM-yyyy");
    case 15:
        return QStringLiteral("HH:mm:ss.zzz");
    default:
        return QString();
    }
}

int32_t dataTypeOf(int32_t itemId)
{
    return OrvixShared::ItFmt::valueTypeOfItem(itemId);
}

QString fieldTypeName(int32_t itemId)
{
    return SurveyConfig::observationTypeName(itemId);
}

FieldDef makeFieldWithDefaultFormat(int32_t itemId)
{
    return FieldDef(itemId);
}

bool needsReferenceSurface(int32_t itemId)
{
    switch (itemId) {
    case 1010:
    case 1011:
    case 1012:
    case 1022:
    case 1023:
        return true;
    default:
        return false;
    }
}

bool isGeoLocatorKind(int32_t kind)
{
    return kind == geoLocatorKind;
}

bool isCommentField(int32_t itemId)
{
    return itemId == commentItem;
}

} // namespace Tvl::Decode::Fmt
