#pragma once

#include "surveyconfig/ObservationDef.h"

#include <QList>

#include <cstdint>

// Searches over a system's ordered list of observation definitions.
namespace Tvl::SurveyConfig {

bool equalObservationLists(const ObservationDefList &a, const ObservationDefList &b);
bool differentObservationLists(const ObservationDefList &a, const ObservationDefList &b);

ObservationDef *findObservationById(ObservationDefList &list, int32_t id);
const ObservationDef *findObservationById(const ObservationDefList &list, int32_t id);

// The n-th definition (from 0) of that type, or null.
ObservationDef *findObservation(ObservationDefList &list, int32_t obsType, int n = 0);
const ObservationDef *findObservation(const ObservationDefList &list, int32_t obsType, int n = 0);

// All definitions of that type in list order; a system id other than 0 keeps
// only that system's.
QList<ObservationDef *> observationsOfType(
    ObservationDefList &list, int32_t obsType, int32_t systemId = 0);
QList<const ObservationDef *> observationsOfType(
    const ObservationDefList &list, int32_t obsType, int32_t systemId = 0);

} // namespace Tvl::SurveyConfig
