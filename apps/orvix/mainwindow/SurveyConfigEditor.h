#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::Util {
class IPositionProvider;
}

// What the main window's "Survey Configuration..." dialog needs to know.
struct SurveyConfigEditRequest
{
    bool online = false;
    bool remoteDisplay = false;
    bool recording = false;
    // The "Record Data" shortcut, named when major changes are refused while recording.
    QString recordShortcut;
    Tvl::Util::IPositionProvider *positionProvider = nullptr;
    // Runs the dialog; empty: a plain modal run.
    std::function<int(QDialog &)> run;
};

// Runs the survey-configuration editor on a copy of the configuration in a dialog; true and
// the edited copy when the user accepted a valid configuration.
bool runSurveyConfigEditor(QWidget *parent, const Tvl::SurveyConfig::SurveyConfiguration &current,
    const SurveyConfigEditRequest &request, Tvl::SurveyConfig::SurveyConfiguration &edited);
