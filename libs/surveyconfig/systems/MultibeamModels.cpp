#include "surveyconfig/systems/MultibeamModels.h"

#include <QVector>

namespace Tvl::SurveyConfig {

namespace {

struct ManufacturerRow
{
    int32_t number;
    const char *text;
};

const ManufacturerRow manufacturers[] = {
    { MbeManufacturerUnknown, "Unknown" },
    { MbeManufacturerGeneric, "Generic" },
    { MbeManufacturerKongsberg, "Kongsberg" },
    { MbeManufacturerR2Sonic, "R2Sonic" },
    { MbeManufacturerReson, "Reson" },
    { MbeManufacturerEnl, "ENL" },
    { MbeManufacturerImagenex, "Imagenex" },
    { MbeManufacturerNorbit, "Norbit" },
};

struct ModelRow
{
    int32_t number;
    const char *text;
    int headCount;
    int32_t configuration;
};

const ModelRow models[] = {
    { MbeModelUnknown, "Unknown", 1, CombinedTxRx },
    { MbeModelGenericCombined, "Generic-Combined-TxRx", 1, CombinedTxRx },
    { MbeModelGenericCombinedDual, "Generic-Combined-TxRx-Dual", 2, CombinedTxRx },
    { MbeModelGenericCombinedTriple, "Generic-Combined-TxRx-Triple", 3, CombinedTxRx },
    { MbeModelSeparate, "Separate-TxRx", 1, SeparateTxRx },
    { MbeModelSeparateDual, "Separate-TxRx-Dual", 2, SeparateTxRx },
    { MbeModelSeparateAligned, "Separate-TxRx-Aligned", 1, SeparateTxRxAligned },
    { MbeModelSeparateDualAligned, "Separate-TxRx-Dual-Aligned", 2, SeparateTxRxAligned },
    { MbeModelLaser, "Laser", 1, CombinedTxRx },
    { MbeModelLaserDual, "Laser-Dual", 2, CombinedTxRx },
    { MbeModelEM120, "EM120", 1, SeparateTxRx },
    { MbeModelEM122, "EM122", 1, SeparateTxRx },
    { MbeModelEM300, "EM300", 1, SeparateTxRx },
    { MbeModelEM302, "EM302", 1, SeparateTxRx },
    { MbeModelEM710, "EM710", 1, SeparateTxRx },
    // Combined although its neighbours are separate.
    { MbeModelEM712, "EM712", 1, CombinedTxRx },
    { MbeModelEM2000, "EM2000", 1, SeparateTxRx },
    { MbeModelEM3002, "EM3002", 1, CombinedTxRx },
    { MbeModelEM3002Dual, "EM3002Dual", 2, CombinedTxRx },
    { MbeModelEM2040, "EM2040", 1, SeparateTxRx },
    { MbeModelEM2040Dual1Tx, "EM2040Dual-1Tx", 2, SeparateTxRx },
    { MbeModelEM2040Dual2Tx, "EM2040Dual-2Tx", 2, SeparateTxRx },
    { MbeModelEM2040C, "EM2040C", 1, CombinedTxRx },
    { MbeModelEM2040CDual, "EM2040CDual", 2, CombinedTxRx },
    { MbeModelEM2040P, "EM2040P", 1, CombinedTxRx },
    { MbeModelEM2040M, "EM2040M", 1, CombinedTxRx },
    { MbeModelM3, "M3", 1, CombinedTxRx },
    { MbeModelEM124, "EM124", 1, SeparateTxRx },
    { MbeModelWasspS3, "WASSP-S3", 1, CombinedTxRx },
    { MbeModelWassp3250, "WASSP-3250", 1, CombinedTxRx },
};

const ModelRow *findModel(int32_t number)
{
    for (const ModelRow &row : models) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

struct HeadGeometry
{
    QVector<Math::Point3D> points;
    Math::Point3D vector;
};

// Only Kongsberg heads of these models carry a fixed array geometry.
bool kongsbergGeometry(int32_t model, HeadGeometry &geometry)
{
    switch (model) {
    case MbeModelEM3002:
    case MbeModelEM3002Dual:
        geometry = { { { 0, 0.085, -0.006 } }, { 0, -0.038, -0.006 } };
        return true;
    case MbeModelEM2040:
    case MbeModelEM2040Dual1Tx:
    case MbeModelEM2040Dual2Tx:
        geometry = { { { 0, -0.0554, -0.012 }, { 0, 0.0132, -0.006 }, { 0, 0.0554, -0.012 } },
            { 0.011, 0, -0.006 } };
        return true;
    case MbeModelEM2040C:
    case MbeModelEM2040CDual:
        geometry = { { { 0.0038, 0.04, -0.006 } }, { -0.0455, 0, -0.006 } };
        return true;
    case MbeModelEM2040P:
        geometry
            = { { { 0.002, -0.1042, -0.0149 }, { 0.002, 0, -0.006 }, { 0.002, 0.1042, -0.0149 } },
                  { 0.204, 0, -0.0315 } };
        return true;
    case MbeModelEM2040M:
        geometry = { { { 0, -0.1042, -0.0454 }, { 0, 0, -0.006 }, { 0, 0.1042, -0.0454 } },
            { 0.202, 0, -0.0619 } };
        return true;
    default:
        return false;
    }
}

} // namespace

QString multibeamManufacturerToString(int32_t manufacturer)
{
    for (const ManufacturerRow &row : manufacturers) {
        if (row.number == manufacturer)
            return QString::fromLatin1(row.text);
    }
    return QStringLiteral("???");
}

int32_t multibeamManufacturerFromString(const QString &text)
{
    for (const ManufacturerRow &row : manufacturers) {
        if (text == QLatin1String(row.text))
            return row.number;
    }
    return MbeManufacturerUnknown;
}

QString multibeamModelToString(int32_t model)
{
    const ModelRow *row = findModel(model);
    return row ? QString::fromLatin1(row->text) : QStringLiteral("???");
}

int32_t multibeamModelFromString(const QString &text)
{
    for (const ModelRow &row : models) {
        if (text == QLatin1String(row.text))
            return row.number;
    }
    return MbeModelUnknown;
}

sMultibeamLayout multibeamModelLayout(int32_t model)
{
    sMultibeamLayout layout;
    if (const ModelRow *row = findModel(model)) {
        layout.headCount = row->headCount;
        layout.configuration = row->configuration;
    }
    return layout;
}

void applyMultibeamHeadGeometry(TransducerSetup &head, int32_t manufacturer, int32_t model)
{
    HeadGeometry geometry;
    const bool fixed
        = manufacturer == MbeManufacturerKongsberg && kongsbergGeometry(model, geometry);
    if (!fixed)
        geometry = { { Math::Point3D() }, Math::Point3D() };
    head.setRotateSeparately(fixed);
    head.setHeadPoints(geometry.points);
    head.setHeadVector(geometry.vector);
}

} // namespace Tvl::SurveyConfig
