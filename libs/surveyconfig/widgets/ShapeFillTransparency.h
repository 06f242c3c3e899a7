#pragma once

class QComboBox;

namespace Tvl::SurveyConfigWidgets {

// "Solid Fill" (alpha 255), "10%" to "90%" (225 down to 25) and "No Fill" (0), the alpha as
// item data.
void fillTransparencyCombo(QComboBox *combo);
// The entry of that alpha; the first entry for an alpha the list does not hold.
void selectTransparency(QComboBox *combo, int alpha);

} // namespace Tvl::SurveyConfigWidgets
