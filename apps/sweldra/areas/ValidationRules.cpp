/*
 * Stores the validation settings in their own QSettings group and derives from them what other
 * code needs: the accuracy coefficients, a one-line description and the volume tolerances.
 * AccuracyMode selects where the coefficients come from, and the description is built on that same
 * choice. Saving writes every setting that loading reads, under the group's keys. A new setting
 * has to be added to loading, saving and the comparison together.
 */
#include "areas/ValidationRules.h"

#include "math/SurveyStandards.h"

#include <QSettings>

namespace {

const QString Group = QStringLiteral("validation_rules/");

QString key(const char *name)
{
    return Group + QLatin1String(name);
}

// The group's key, else the key older stores kept outside the group, else the current value.
QVariant readWithFallback(const QSettings &settings, const char *name, const QVariant &current)
{
    if (settings.contains(key(name)))
        return settings.value(key(name));
    if (settings.contains(QLatin1String(name)))
        return settings.value(QLatin1String(name));
    return current;
}

} // namespace

void ValidationRules::load(QSettings &settings)
{
    // The presence of AccuracyMode marks a stored group. Without it every member keeps its value,
    // and the older keys outside the group are not consulted either.
    if (!settings.contains(key("AccuracyMode")))
        return;
    AccuracyMode = settings.value(key("AccuracyMode")).toInt();
    // From here to SurveyBoundaryID a missing key resets the member to a fixed default, for
    // example ExcludeHitCount to 6. The transducer and tolerance settings further down keep their
    // current value instead, so loading into a used object can give a mixture.
    SurveyStandard = settings.value(key("SurveyStandard"), 0).toInt();
    MaxConfLevelInterval = settings.value(key("MaxConfLevelInterval"), 0.0).toDouble();
    UserDefinedA = settings.value(key("UserDefinedA"), 0.0).toDouble();
    UserDefinedB = settings.value(key("UserDefinedB"), 0.0).toDouble();
    HoleMinimumHitCount = settings.value(key("HoleMinimumHitCount"), 3).toInt();
    ExcludeHitCount = settings.value(key("ExcludeHitCount"), 6).toInt();
    SurveyBoundaryID = settings.value(key("SurveyBoundaryID"), 0).toInt();
    TransducerHeightSource
        = readWithFallback(settings, "TransducerHeightSource", TransducerHeightSource).toInt();
    UserDefinedTransducerHeight
        = readWithFallback(settings, "UserDefinedTransducerHeight", UserDefinedTransducerHeight)
              .toDouble();
    UseUpperTolerance = settings.value(key("UseUpperTolerance"), UseUpperTolerance).toBool();
    UpperTolerance = settings.value(key("UpperTolerance"), UpperTolerance).toDouble();
    UseLowerTolerance = settings.value(key("UseLowerTolerance"), UseLowerTolerance).toBool();
    LowerTolerance = settings.value(key("LowerTolerance"), LowerTolerance).toDouble();
}

void ValidationRules::save(QSettings &settings) const
{
    settings.setValue(key("AccuracyMode"), AccuracyMode);
    settings.setValue(key("SurveyStandard"), SurveyStandard);
    settings.setValue(key("MaxConfLevelInterval"), MaxConfLevelInterval);
    settings.setValue(key("UserDefinedA"), UserDefinedA);
    settings.setValue(key("UserDefinedB"), UserDefinedB);
    settings.setValue(key("HoleMinimumHitCount"), HoleMinimumHitCount);
    settings.setValue(key("ExcludeHitCount"), ExcludeHitCount);
    settings.setValue(key("SurveyBoundaryID"), SurveyBoundaryID);
    settings.setValue(key("TransducerHeightSource"), TransducerHeightSource);
    settings.setValue(key("UserDefinedTransducerHeight"), UserDefinedTransducerHeight);
    settings.setValue(key("UseUpperTolerance"), UseUpperTolerance);
    settings.setValue(key("UpperTolerance"), UpperTolerance);
    settings.setValue(key("UseLowerTolerance"), UseLowerTolerance);
    settings.setValue(key("LowerTolerance"), LowerTolerance);
}

// Both outputs are set in every mode. Mode 1 takes them from a survey standard, mode 2 uses the
// fixed interval as a with b at 0, and other values give zeros. An interval of 0.3 in mode 2 gives
// a = 0.3 and b = 0.
void ValidationRules::getCoefficients(double &a, double &b) const
{
    if (AccuracyMode == 1) {
        // The user's own figures live in this object and not in the table, so this id has to be
        // caught before the lookup.
        if (SurveyStandard == int32_t(Tvl::Math::UserDefinedSurveyStandard)) {
            a = UserDefinedA;
            b = UserDefinedB;
        } else {
            // Ids without an entry, negative ones too, get the user-defined table entry.
            Tvl::Math::surveyStandardCoefficients(
                SurveyStandard < 0 ? 0u : unsigned(SurveyStandard), a, b);
        }
    } else if (AccuracyMode == 2) {
        a = MaxConfLevelInterval;
        b = 0.0;
    } else {
        a = 0.0;
        b = 0.0;
    }
}

QString ValidationRules::describe() const
{
    double a = 0.0;
    double b = 0.0;
    getCoefficients(a, b);
    const QString aText = QString::number(a, 'f', 3);
    if (AccuracyMode == 1) {
        // Negative ids are mapped to 0 just as in the coefficient lookup, so that the name matches
        // the entry the figures were taken from.
        const unsigned id = SurveyStandard < 0 ? 0u : unsigned(SurveyStandard);
        return QStringLiteral("Survey Accuracy: Standard = ")
            + QString::fromStdString(Tvl::Math::surveyStandardName(id)) + QStringLiteral(", a = ")
            + aText + QStringLiteral(", b = ") + QString::number(b, 'f', 3);
    }
    // Every mode other than 1 ends here. An interval of 0.3 in mode 2 prints "a = 0.300", and a
    // mode that is neither 1 nor 2 prints "a = 0.000".
    return QStringLiteral("Survey Accuracy: Fixed Confidence Level (95%), a = ") + aText;
}

bool ValidationRules::operator==(const ValidationRules &o) const
{
    // Doubles are compared exactly, without a tolerance, so even a tiny change makes two sets
    // unequal. Values belonging to an inactive mode or a switched-off tolerance count as well.
    return AccuracyMode == o.AccuracyMode && SurveyStandard == o.SurveyStandard
        && HoleMinimumHitCount == o.HoleMinimumHitCount && ExcludeHitCount == o.ExcludeHitCount
        && MaxConfLevelInterval == o.MaxConfLevelInterval && UserDefinedA == o.UserDefinedA
        && UserDefinedB == o.UserDefinedB && SurveyBoundaryID == o.SurveyBoundaryID
        && TransducerHeightSource == o.TransducerHeightSource
        && UserDefinedTransducerHeight == o.UserDefinedTransducerHeight
        && UseUpperTolerance == o.UseUpperTolerance && UseLowerTolerance == o.UseLowerTolerance
        && UpperTolerance == o.UpperTolerance && LowerTolerance == o.LowerTolerance;
}

// The limits are copied even when their switch is off, so a reader of the result has to look at
// useUpper and useLower before using them.
VolumeTolerances volumeTolerancesOf(const ValidationRules &rules)
{
    VolumeTolerances tolerances;
    tolerances.useUpper = rules.UseUpperTolerance;
    tolerances.upper = rules.UpperTolerance;
    tolerances.useLower = rules.UseLowerTolerance;
    tolerances.lower = rules.LowerTolerance;
    return tolerances;
}
