#pragma once

#include "surveyconfig/TransducerSetup.h"

class QWidget;

namespace Tvl::SurveyConfig {
class SystemBase;
}

namespace Tvl::SurveyConfigWidgets {

// The mounting angles that the multibeam and laser pages hand each other: one "System"
// element on the clipboard, read as a multibeam system.

// The system's element as clipboard text, without a document header.
void copySystemToClipboard(const SurveyConfig::SystemBase &system);
// The first head's mountings of the system on the clipboard; false when the text holds no
// system with a head.
bool clipboardMountingAngles(SurveyConfig::sMountingAngles &tx, SurveyConfig::sMountingAngles &rx);
// The message after a paste; a note for systems of several heads.
void reportMountingPaste(QWidget *parent, bool pasted, bool severalHeads);

} // namespace Tvl::SurveyConfigWidgets
