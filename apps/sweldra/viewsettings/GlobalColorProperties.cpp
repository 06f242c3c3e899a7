/*
 * Holds the colours of the view and keeps them in the viewColor group of a QSettings. The
 * constructor and load both begin with setDefaults, so every field has a value before a stored one
 * is laid over it. load and save share the key constants, so that one finds what the other wrote.
 * A new field has to be added to setDefaults, load, save and operator== alike, as nothing ties
 * these lists together.
 */
#include "viewsettings/GlobalColorProperties.h"

#include "widgets/colors/NamedColors.h"

#include <QSettings>

namespace Tvl::Sweldra {

namespace {

QColor standardColorNamed(const QString &name)
{
    // The position in the list is the offset from the first id, so names and ids must run in the
    // same order.
    const int index = Colors::standardColorNames().indexOf(name);
    return Colors::standardColor(Colors::firstStandardColorId + index);
}

// An absent key leaves color untouched, which is how the defaults show through in load.
void takeColor(const QSettings &settings, const QString &key, QColor &color)
{
    if (settings.contains(key))
        color = settings.value(key).value<QColor>();
}

// Values stored under a key are no longer found once its text changes; load then gives the
// default.
const QString KeyInspection = QStringLiteral("viewColor/InspectionAreaColor");
const QString KeySelected = QStringLiteral("viewColor/SelectedAreaColor");
const QString KeyBackground = QStringLiteral("viewColor/BackgroundColor");
const QString KeyHole = QStringLiteral("viewColor/HoleColor");
const QString KeyRejection = QStringLiteral("viewColor/RejectionColor");
const QString KeyScale = QStringLiteral("viewColor/ColorScale");

} // namespace

GlobalColorProperties::GlobalColorProperties()
{
    setDefaults();
}

void GlobalColorProperties::setDefaults()
{
    InspectionAreaColor = standardColorNamed(QStringLiteral("White"));
    SelectedAreaColor = standardColorNamed(QStringLiteral("DarkGray"));
    BackgroundColor = standardColorNamed(QStringLiteral("LightGray"));
    HoleColor = standardColorNamed(QStringLiteral("Blue"));
    RejectionColor = standardColorNamed(QStringLiteral("Magenta"));
    ColorScale = QStringLiteral("Default");
}

void GlobalColorProperties::load(const QSettings &settings)
{
    // Without this an object loaded twice would keep its earlier colours for keys the second store
    // lacks.
    setDefaults();
    takeColor(settings, KeyInspection, InspectionAreaColor);
    takeColor(settings, KeySelected, SelectedAreaColor);
    takeColor(settings, KeyBackground, BackgroundColor);
    takeColor(settings, KeyHole, HoleColor);
    takeColor(settings, KeyRejection, RejectionColor);
    if (settings.contains(KeyScale))
        ColorScale = settings.value(KeyScale).toString();
}

void GlobalColorProperties::save(QSettings &settings) const
{
    // Defaults are written too, so a later change of a default does not reach a store already
    // saved.
    settings.setValue(KeyInspection, InspectionAreaColor);
    settings.setValue(KeySelected, SelectedAreaColor);
    settings.setValue(KeyBackground, BackgroundColor);
    settings.setValue(KeyHole, HoleColor);
    settings.setValue(KeyRejection, RejectionColor);
    settings.setValue(KeyScale, ColorScale);
}

QColor GlobalColorProperties::backgroundContrastColor() const
{
    if (Colors::isMidGrey(BackgroundColor))
        return QColor(0, 0, 0);
    // Channel by channel: #C0C0C0 gives 255 - 192 = 63, that is #3F3F3F.
    return QColor(
        255 - BackgroundColor.red(), 255 - BackgroundColor.green(), 255 - BackgroundColor.blue());
}

bool GlobalColorProperties::operator==(const GlobalColorProperties &other) const
{
    return InspectionAreaColor == other.InspectionAreaColor
        && SelectedAreaColor == other.SelectedAreaColor && BackgroundColor == other.BackgroundColor
        && HoleColor == other.HoleColor && RejectionColor == other.RejectionColor
        && ColorScale == other.ColorScale;
}

bool GlobalColorProperties::operator!=(const GlobalColorProperties &other) const
{
    return !(*this == other);
}

} // namespace Tvl::Sweldra
