/*
 * Stores a shape in a settings map, exchanges it as tab-separated text and compares two shapes.
 * Two tables of member pointers drive this work: one holds the stored keys and also serves the
 * comparison, the other holds the labels and order of the text form. A new numeric field therefore
 * needs an entry in both tables, and the counts that depend on them must follow.
 */
#include "ShapeParameters.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <utility>

namespace {

using Field = double ShapeParameters::*;

// In stored order, after the name.
const std::array<std::pair<const char *, Field>, 16> &fields()
{
    // The order matters to readUnprefixed, which takes the first 11 entries, AF to AEToArmAngle.
    // An entry inserted among them would shift which keys older settings supply.
    static const std::array<std::pair<const char *, Field>, 16> list { {
        { "AF", &ShapeParameters::AF },
        { "AB", &ShapeParameters::AB },
        { "AE", &ShapeParameters::AE },
        { "ED", &ShapeParameters::ED },
        { "EF", &ShapeParameters::EF },
        { "DB", &ShapeParameters::DB },
        { "EG", &ShapeParameters::EG },
        { "FG", &ShapeParameters::FG },
        { "DGMin", &ShapeParameters::DGMin },
        { "DGMax", &ShapeParameters::DGMax },
        { "AEToArmAngle", &ShapeParameters::AEToArmAngle },
        { "HorEX", &ShapeParameters::HorEX },
        { "VerEX", &ShapeParameters::VerEX },
        { "HorGX", &ShapeParameters::HorGX },
        { "VerGX", &ShapeParameters::VerGX },
        { "ExtraScaleFactor", &ShapeParameters::ExtraScaleFactor },
    } };
    return list;
}

// The dimensions older single-shape settings kept.
constexpr int unprefixedCount = 11;

} // namespace

void ShapeParameters::writeTo(QVariantMap &map, const QString &prefix) const
{
    map.insert(prefix + QStringLiteral("Name"), name);
    for (const auto &[key, field] : fields()) {
        map.insert(prefix + QLatin1String(key), this->*field);
    }
}

void ShapeParameters::readFrom(const QVariantMap &map, const QString &prefix)
{
    name = map.value(prefix + QStringLiteral("Name")).toString();
    for (const auto &[key, field] : fields()) {
        // A missing scale factor must read as 1, the neutral value, since 0 would wipe out the
        // flow value it multiplies.
        const double fallback = field == &ShapeParameters::ExtraScaleFactor ? 1.0 : 0.0;
        this->*field = map.value(prefix + QLatin1String(key), fallback).toDouble();
    }
}

void ShapeParameters::readUnprefixed(const QVariantMap &map)
{
    for (int i = 0; i < unprefixedCount; ++i) {
        // Dimensions absent from the map become 0, not the default of the struct, while the name
        // and the entries after the eleventh are not touched.
        const auto &[key, field] = fields()[static_cast<size_t>(i)];
        this->*field = map.value(QLatin1String(key), 0.0).toDouble();
    }
}

namespace {

// The clipboard form's order and labels.
const std::array<std::pair<const char *, Field>, 16> &textFields()
{
    static const std::array<std::pair<const char *, Field>, 16> list { {
        { "AB", &ShapeParameters::AB },
        { "AE", &ShapeParameters::AE },
        { "AF", &ShapeParameters::AF },
        { "BD", &ShapeParameters::DB },
        { "DE", &ShapeParameters::ED },
        { "EG", &ShapeParameters::EG },
        { "EF", &ShapeParameters::EF },
        { "FG", &ShapeParameters::FG },
        { "DG Min", &ShapeParameters::DGMin },
        { "DG Max", &ShapeParameters::DGMax },
        { "AE To Arm", &ShapeParameters::AEToArmAngle },
        { "Hor EX", &ShapeParameters::HorEX },
        { "Ver EX", &ShapeParameters::VerEX },
        { "Hor GX", &ShapeParameters::HorGX },
        { "Ver GX", &ShapeParameters::VerGX },
        { "Scale Factor", &ShapeParameters::ExtraScaleFactor },
    } };
    return list;
}

// Name line plus 16 fields makes 17 lines of two parts each; it has to grow by 2 with every entry
// in textFields.
constexpr int textParts = 34;

} // namespace

QString ShapeParameters::toText() const
{
    QString text = QStringLiteral("Name\t") + name;
    for (const auto &[label, field] : textFields()) {
        // QString::number writes a decimal point whatever the locale, which matters because
        // fromText splits at commas. Digits past the fifth decimal are lost, so 5.0571234 comes
        // back as 5.05712 and the shapes then compare unequal.
        text += QLatin1Char('\n') + QLatin1String(label) + QLatin1Char('\t')
            + QString::number(this->*field, 'f', 5);
    }
    return text;
}

bool ShapeParameters::fromText(const QString &text)
{
    // The brackets form a character class, so the quotes and the comma inside it are separators
    // too. A name such as "Big, new" gives 35 parts and the text is refused.
    static const QRegularExpression separators(QStringLiteral("['\t','\n']"));
    const QStringList parts = text.split(separators);
    // Checked before the first assignment, so that refused text leaves the shape as it was.
    if (parts.size() != textParts) {
        return false;
    }
    name = parts[1];
    // Labels sit at the even indexes and are not compared; values are matched by position alone,
    // AB at 3, AE at 5, up to the scale factor at 33. Text that is no number reads as 0.
    int i = 3;
    for (const auto &entry : textFields()) {
        this->*entry.second = parts[i].toDouble();
        i += 2;
    }
    return true;
}

bool ShapeParameters::operator==(const ShapeParameters &other) const
{
    if (name != other.name) {
        return false;
    }
    // Exact comparison without tolerance; a field that is not a number makes a shape differ even
    // from itself.
    for (const auto &entry : fields()) {
        if (this->*entry.second != other.*entry.second) {
            return false;
        }
    }
    return true;
}
