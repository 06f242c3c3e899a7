/*
 * Searches and compares observation lists by walking them from the front. Each const and non-const
 * pair of overloads shares one template, so both follow the same rules. The pointers handed out
 * point into the caller's list and must not be used after it has been changed or destroyed.
 */
#include "surveyconfig/ObservationLists.h"

namespace Tvl::SurveyConfig {

namespace {

// The return type follows the list: a const list yields a pointer to const, so one body serves
// both overloads.
template <typename List, typename Predicate>
auto findFirst(List &list, Predicate predicate) -> decltype(&list.first())
{
    for (auto &observation : list) {
        if (predicate(observation))
            return &observation;
    }
    return nullptr;
}

// Pointer cannot be deduced from the arguments, so callers have to name it.
template <typename Pointer, typename List>
QList<Pointer> collectOfType(List &list, int32_t obsType, int32_t systemId)
{
    QList<Pointer> found;
    for (auto &observation : list) {
        if (observation.getObsType() == obsType
            && (systemId == 0 || observation.getSystemId() == systemId))
            found.append(&observation);
    }
    return found;
}

// Counts matches inside the predicate, so each search needs a fresh one. The type test comes first
// and keeps other types from advancing the counter: for n = 1 the first match compares 0 with 1
// and fails, the second compares 1 with 1 and is taken. A negative n finds nothing.
auto nthOfType(int32_t obsType, int n)
{
    return [obsType, n, seen = 0](const ObservationDef &observation) mutable {
        return observation.getObsType() == obsType && seen++ == n;
    };
}

} // namespace

bool equalObservationLists(const ObservationDefList &a, const ObservationDefList &b)
{
    if (a.size() != b.size())
        return false;
    // Position matters: the same definitions in another order make the lists different.
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

bool differentObservationLists(const ObservationDefList &a, const ObservationDefList &b)
{
    return !equalObservationLists(a, b);
}

ObservationDef *findObservationById(ObservationDefList &list, int32_t id)
{
    return findFirst(list, [id](const ObservationDef &o) { return o.getId() == id; });
}

const ObservationDef *findObservationById(const ObservationDefList &list, int32_t id)
{
    return findFirst(list, [id](const ObservationDef &o) { return o.getId() == id; });
}

ObservationDef *findObservation(ObservationDefList &list, int32_t obsType, int n)
{
    return findFirst(list, nthOfType(obsType, n));
}

const ObservationDef *findObservation(const ObservationDefList &list, int32_t obsType, int n)
{
    return findFirst(list, nthOfType(obsType, n));
}

QList<ObservationDef *> observationsOfType(
    ObservationDefList &list, int32_t obsType, int32_t systemId)
{
    return collectOfType<ObservationDef *>(list, obsType, systemId);
}

QList<const ObservationDef *> observationsOfType(
    const ObservationDefList &list, int32_t obsType, int32_t systemId)
{
    return collectOfType<const ObservationDef *>(list, obsType, systemId);
}

} // namespace Tvl::SurveyConfig
