/*
 * Offers fill opacity as a fixed list of percentages whose item data is the alpha value, and
 * selects the entry that matches a given alpha.
 */
#include "surveyconfig/widgets/ShapeFillTransparency.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>

namespace Tvl::SurveyConfigWidgets {

void fillTransparencyCombo(QComboBox *combo)
{
    // Clearing and refilling change the current index, which would otherwise signal connected
    // slots.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(QCoreApplication::translate("DiaSetColor", "Solid Fill"), 255);
    // Each step takes 25 off the alpha: i = 3 adds "30%" with 175.
    for (int i = 1; i <= 9; ++i)
        combo->addItem(QString::number(i * 10) + QLatin1Char('%'), 250 - 25 * i);
    combo->addItem(QCoreApplication::translate("DiaSetColor", "No Fill"), 0);
}

void selectTransparency(QComboBox *combo, int alpha)
{
    combo->setCurrentIndex(std::max(0, combo->findData(alpha)));
}

} // namespace Tvl::SurveyConfigWidgets
