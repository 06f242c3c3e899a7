/*
 * Fills combo boxes with the systems of a survey configuration and translates between the selected
 * item and a system id. The public fill methods clear the box, add a "not exported" entry where
 * asked, and leave the rest to one helper that takes a filter and a text function. The id travels
 * as item data, so the displayed text can change without affecting the selection. Id 0 means no
 * system throughout.
 */
#include "export/ExportSystemLists.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <QComboBox>

#include <functional>

namespace GenericExport {

namespace {

const QString notExportedText = QStringLiteral("<Not Exported>");

QString systemText(const Tvl::SurveyConfig::SystemBase &system)
{
    return system.getName() + (system.isEnabled() ? QString() : QStringLiteral("[NOT ACTIVE]"));
}

// Appends without clearing, so an entry added beforehand stays on top and becomes the selected
// one. The text function runs once for each system that passes the filter, which fillSingleBeam()
// relies on.
void fill(QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &configuration, int kind,
    const std::function<bool(const Tvl::SurveyConfig::SystemBase &)> &offered,
    const std::function<QString(const Tvl::SurveyConfig::SystemBase &)> &text)
{
    for (const Tvl::SurveyConfig::SystemBase *system : configuration.getSystems(kind))
        if (system != nullptr && offered(*system))
            combo.addItem(text(*system), system->getId());
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

bool always(const Tvl::SurveyConfig::SystemBase &)
{
    return true;
}

// Null when the system is of another type, so callers test it before use.
const Tvl::SurveyConfig::SystemMotion *motionOf(const Tvl::SurveyConfig::SystemBase &system)
{
    return dynamic_cast<const Tvl::SurveyConfig::SystemMotion *>(&system);
}

} // namespace

void ExportSystemLists::fillPositioning(
    QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c)
{
    combo.clear();
    fill(combo, c, Tvl::SurveyConfig::SystemKindPosition, always, systemText);
}

void ExportSystemLists::fillHeading(QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c)
{
    combo.clear();
    fill(combo, c, Tvl::SurveyConfig::SystemKindMotion,
        [](const Tvl::SurveyConfig::SystemBase &s) {
            const auto *motion = motionOf(s);
            return motion != nullptr && motion->isHeadingEnabled();
        },
        systemText);
}

void ExportSystemLists::fillPitchRollHeave(
    QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c)
{
    combo.clear();
    fill(combo, c, Tvl::SurveyConfig::SystemKindMotion,
        [](const Tvl::SurveyConfig::SystemBase &s) {
            const auto *motion = motionOf(s);
            // Pitch or roll alone is enough to be listed; heave is not consulted.
            return motion != nullptr && (motion->isPitchEnabled() || motion->isRollEnabled());
        },
        systemText);
}

void ExportSystemLists::fillMultibeam(
    QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c, bool notExported)
{
    combo.clear();
    if (notExported)
        combo.addItem(notExportedText, 0);
    fill(combo, c, Tvl::SurveyConfig::SystemKindMultibeam, always, systemText);
}

bool ExportSystemLists::fillSingleBeam(
    QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c, bool notExported)
{
    combo.clear();
    if (notExported)
        combo.addItem(notExportedText, 0);
    bool anyTrace = false;
    // The text function also records whether a listed system has its trace on. It captures
    // anyTrace by reference, so the value is complete only after fill() returns.
    fill(combo, c, Tvl::SurveyConfig::SystemKindSinglebeam, always,
        [&anyTrace](const Tvl::SurveyConfig::SystemBase &s) {
            const auto *sbe = dynamic_cast<const Tvl::SurveyConfig::SystemSbe *>(&s);
            const bool trace = sbe != nullptr && sbe->isTraceEnabled();
            anyTrace = anyTrace || trace;
            return systemText(s) + (trace ? QString() : QStringLiteral("[No Raw Samples]"));
        });
    return anyTrace;
}

int ExportSystemLists::currentId(const QComboBox &combo)
{
    return combo.count() > 0 && combo.currentIndex() >= 0 ? combo.currentData().toInt() : 0;
}

// With the ids 0, 7 and 9, id 9 selects index 2, while the absent id 5 gives -1 from findData()
// and falls back to index 0. An empty box gets -1.
void ExportSystemLists::setCurrentId(QComboBox &combo, int id)
{
    const int index = combo.findData(id);
    combo.setCurrentIndex(index >= 1 ? index : (combo.count() > 0 ? 0 : -1));
}

} // namespace GenericExport
