/*
 * Stores one transducer's calibration history in QSettings, reads it back, and formats single
 * angles for display. Saving and loading build the same keys by hand: a prefix per transducer, a
 * CombiCount below it, and groups numbered from 1, so a key changed on one side must change on the
 * other. The stored count is an upper limit when loading; the groups found decide how many entries
 * are made.
 */
#include "project/CalibrationResult.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>

// Gives fixed notation, so 1.5 with 2 decimals becomes "1.50".
QString sCalibrationResult::valueText(int type, int decimals) const
{
    double value = 0.0;
    switch (type) {
    case 1: value = dRoll; break;
    case 2: value = dPitch; break;
    case 3: value = dHeading; break;
    default: break;
    }
    return QString::number(value, 'f', decimals);
}

namespace {

QString transducerPrefix(int32_t transducerId)
{
    return QStringLiteral("CalibrationResults/Transducer-") + QString::number(transducerId);
}

} // namespace

void saveCalibrationResults(
    QSettings &settings, int32_t transducerId, const std::vector<sCalibrationResult> &list)
{
    const QString prefix = transducerPrefix(transducerId);
    settings.setValue(prefix + QStringLiteral("/CombiCount"), static_cast<int>(list.size()));
    for (std::size_t k = 0; k < list.size(); ++k) {
        const sCalibrationResult &r = list[k];
        // Groups count from 1 while the list counts from 0: list[0] goes to Combi1.
        const QString p = prefix + QStringLiteral("/Combi") + QString::number(k + 1);
        settings.setValue(p + QStringLiteral("/IsValid"), r.bIsValid);
        settings.setValue(p + QStringLiteral("/Index"), r.nIndex);
        settings.setValue(p + QStringLiteral("/Roll"), r.dRoll);
        settings.setValue(p + QStringLiteral("/Pitch"), r.dPitch);
        settings.setValue(p + QStringLiteral("/Heading"), r.dHeading);
        settings.setValue(p + QStringLiteral("/RollQuality"), r.dRollQuality);
        settings.setValue(p + QStringLiteral("/PitchQuality"), r.dPitchQuality);
        settings.setValue(p + QStringLiteral("/HeadingQuality"), r.dHeadingQuality);
        settings.setValue(p + QStringLiteral("/RollStDev"), r.dRollStDev);
        settings.setValue(p + QStringLiteral("/PitchStDev"), r.dPitchStDev);
        settings.setValue(p + QStringLiteral("/HeadingStDev"), r.dHeadingStDev);
        settings.setValue(p + QStringLiteral("/Time"), r.time);
    }
}

bool loadCalibrationResults(
    QSettings &settings, int32_t transducerId, std::vector<sCalibrationResult> &list)
{
    list.clear();
    const QString prefix = transducerPrefix(transducerId);
    // A missing or non-numeric count becomes 0, and the caller gets false with an already emptied
    // list.
    const int count = settings.value(prefix + QStringLiteral("/CombiCount"), 0).toInt();
    if (count < 1)
        return false;
    // The count is outside input: an entry is made only for a group that is in the file.
    settings.beginGroup(prefix);
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    int present = 0;
    for (const QString &g : groups) {
        bool ok = false;
        // mid(5) drops "Combi" and leaves the number; a group such as "CombiX" leaves ok false and
        // is passed over.
        const int k = g.startsWith(QLatin1String("Combi")) ? g.mid(5).toInt(&ok) : 0;
        // Saving a shorter list doesn't remove older groups. After saving 5 entries and then 2,
        // Combi3 to Combi5 still exist, and the count of 2 keeps them out here.
        if (ok && k >= 1 && k <= count)
            present = std::max(present, k);
    }
    // The size is the highest number found, not the number of groups. With Combi1 and Combi3 under
    // a count of 5 there are three entries, and the second reads as not valid with zero values.
    list.resize(static_cast<std::size_t>(present));
    for (int k = 1; k <= present; ++k) {
        sCalibrationResult &r = list[static_cast<std::size_t>(k - 1)];
        const QString p = prefix + QStringLiteral("/Combi") + QString::number(k);
        r.bIsValid = settings.value(p + QStringLiteral("/IsValid")).toBool();
        r.nIndex = settings.value(p + QStringLiteral("/Index")).toInt();
        r.dRoll = settings.value(p + QStringLiteral("/Roll")).toDouble();
        r.dPitch = settings.value(p + QStringLiteral("/Pitch")).toDouble();
        r.dHeading = settings.value(p + QStringLiteral("/Heading")).toDouble();
        r.dRollQuality = settings.value(p + QStringLiteral("/RollQuality")).toDouble();
        r.dPitchQuality = settings.value(p + QStringLiteral("/PitchQuality")).toDouble();
        r.dHeadingQuality = settings.value(p + QStringLiteral("/HeadingQuality")).toDouble();
        r.dRollStDev = settings.value(p + QStringLiteral("/RollStDev")).toDouble();
        r.dPitchStDev = settings.value(p + QStringLiteral("/PitchStDev")).toDouble();
        r.dHeadingStDev = settings.value(p + QStringLiteral("/HeadingStDev")).toDouble();
        r.time = settings.value(p + QStringLiteral("/Time")).toDateTime();
    }
    return present > 0;
}
