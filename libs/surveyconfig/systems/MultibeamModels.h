#pragma once

#include "surveyconfig/TransducerSetup.h"

#include <QString>

#include <cstdint>

// The manufacturers and models of multibeam systems: their texts in the
// configuration file, their head layouts and the fixed array geometry of the
// heads that have one.
namespace Tvl::SurveyConfig {

enum eMultibeamManufacturer : int32_t
{
    MbeManufacturerUnknown = 0,
    MbeManufacturerGeneric = 1000,
    MbeManufacturerKongsberg = 2000,
    MbeManufacturerR2Sonic = 3000,
    MbeManufacturerReson = 4000,
    MbeManufacturerEnl = 5000,
    MbeManufacturerImagenex = 6000,
    MbeManufacturerNorbit = 7000
};

enum eMultibeamModel : int32_t
{
    MbeModelUnknown = 0,
    MbeModelGenericCombined = 1001,
    MbeModelGenericCombinedDual = 1002,
    MbeModelGenericCombinedTriple = 1003,
    MbeModelSeparate = 1004,
    MbeModelSeparateDual = 1005,
    MbeModelSeparateAligned = 1006,
    MbeModelSeparateDualAligned = 1007,
    MbeModelLaser = 1100,
    MbeModelLaserDual = 1101,
    MbeModelEM120 = 2001,
    MbeModelEM122 = 2002,
    MbeModelEM300 = 2003,
    MbeModelEM302 = 2004,
    MbeModelEM710 = 2005,
    MbeModelEM712 = 2006,
    MbeModelEM2000 = 2007,
    MbeModelEM3002 = 2010,
    MbeModelEM3002Dual = 2011,
    MbeModelEM2040 = 2012,
    MbeModelEM2040Dual1Tx = 2013,
    MbeModelEM2040Dual2Tx = 2014,
    MbeModelEM2040C = 2015,
    MbeModelEM2040CDual = 2016,
    MbeModelEM2040P = 2017,
    MbeModelEM2040M = 2018,
    MbeModelM3 = 2019,
    MbeModelEM124 = 2020,
    MbeModelWasspS3 = 5001,
    MbeModelWassp3250 = 5002
};

// "???" for a number outside the table; 0 for a text outside it.
QString multibeamManufacturerToString(int32_t manufacturer);
int32_t multibeamManufacturerFromString(const QString &text);
QString multibeamModelToString(int32_t model);
int32_t multibeamModelFromString(const QString &text);

struct sMultibeamLayout
{
    int headCount = 1;
    int32_t configuration = CombinedTxRx;
};

// A model outside the table has one combined head.
sMultibeamLayout multibeamModelLayout(int32_t model);

// The head's fixed geometry for that manufacturer and model, or none (no
// separate rotation, one point at the origin, a zero vector).
void applyMultibeamHeadGeometry(TransducerSetup &head, int32_t manufacturer, int32_t model);

} // namespace Tvl::SurveyConfig
