#pragma once

class QComboBox;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace GenericExport {

// The system choice lists of the export settings dialogs: one item per system with its id as
// item data; the text marks inactive systems and single-beam systems without traces.
class ExportSystemLists
{
public:
    static void fillPositioning(QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c);
    static void fillHeading(QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c);
    static void fillPitchRollHeave(QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c);
    static void fillMultibeam(
        QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c, bool notExported);
    // True when some single-beam system has its trace observation on.
    static bool fillSingleBeam(
        QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &c, bool notExported);

    // 0 for an empty list.
    static int currentId(const QComboBox &combo);
    // The item of the id when it is not the first, else the first item.
    static void setCurrentId(QComboBox &combo, int id);
};

} // namespace GenericExport
