#pragma once

#include <QStringList>

class QComboBox;

namespace Tvl::Widgets {
class QCheckComboBox;
}

// Choice lists of point classes; a class's number is its position in the list and the item
// data of every filled item.
namespace Tvl::SurveyConfigWidgets {

// The 32 point classes 0 to 31, each "[n] name".
QStringList pointClassNames();

// The detection classes of a multibeam manufacturer code: Kongsberg (2000) and Reson or
// Norbit (4000, 7000) have their own; every other code gives the point classes.
QStringList detectionClassNames(int manufacturerCode);

// Clears the box and fills it with the point classes behind "<Select All>" and
// "<Select None>"; checked items are summarised by their numbers. selectTexts false names
// the empty and full summaries "<Hide All>" and "<Show All>". Nothing is checked.
void fillCheckComboBox(Widgets::QCheckComboBox *box, bool selectTexts);

// As fillCheckComboBox with selectable texts, for the manufacturer's detection classes.
void fillDetectionClassCheckCombo(Widgets::QCheckComboBox *box, int manufacturerCode);

// Clears the box and fills it with the point classes. Nothing is selected by intent.
void fillClassComboBox(QComboBox *box);

} // namespace Tvl::SurveyConfigWidgets
