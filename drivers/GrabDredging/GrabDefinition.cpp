#include "GrabDefinition.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Dredging {

namespace {

constexpr int textParts = 16;
constexpr double degreesPerRadian = 180.0 / M_PI;

QString number(double value)
{
    return QString::number(value, 'f', 5);
}

} // namespace

GrabDefinition::~GrabDefinition() = default;

void GrabDefinition::setDescription(const QString &description)
{
    m_description = cleanDescription(description);
}

QString GrabDefinition::cleanDescription(const QString &description)
{
    QString clean = description;
    for (QChar &ch : clean) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char(',') || ch == QLatin1Char('\t')
            || ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            ch = QLatin1Char('_');
        }
    }
    return clean;
}

bool GrabDefinition::isUsable() const
{
    return a != 0.0 && b != 0.0 && !m_description.isEmpty();
}

QString GrabDefinition::toText() const
{
    QStringList lines;
    lines << QStringLiteral("Description\t") + m_description << QStringLiteral("A\t") + number(a)
          << QStringLiteral("B\t") + number(b) << QStringLiteral("C\t") + number(c)
          << QStringLiteral("D\t") + number(d) << QStringLiteral("E\t") + number(e)
          << QStringLiteral("F\t") + number(f)
          << QStringLiteral("OpenAngle\t") + number(openAngleThreshold);
    return lines.join(QLatin1Char('\n'));
}

bool GrabDefinition::fromText(const QString &text)
{
    QString joined = text;
    joined.replace(QLatin1Char('\t'), QLatin1Char('\n'));
    const QStringList parts = joined.split(QLatin1Char('\n'));
    if (parts.size() != textParts) {
        return false;
    }
    setDescription(parts[1]);
    double *values[] = { &a, &b, &c, &d, &e, &f, &openAngleThreshold };
    for (int i = 0; i < 7; ++i) {
        *values[i] = parts[3 + 2 * i].toDouble();
    }
    return true;
}

QString GrabDefinition::toLine() const
{
    QString line = toText();
    line.replace(QLatin1Char('\n'), QLatin1Char(','));
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return line;
}

bool GrabDefinition::fromLine(const QString &line)
{
    QString text = line;
    text.replace(QLatin1Char(','), QLatin1Char('\n'));
    text.replace(QLatin1Char(' '), QLatin1Char('\t'));
    return fromText(text);
}

bool GrabDefinition::readFromIni(QSettings &file, const QString &group)
{
    a = b = c = d = e = f = 0.0;
    openAngleThreshold = 5.0;
    file.beginGroup(group);
    const bool found = file.contains(QStringLiteral("Description"));
    if (found) {
        setDescription(file.value(QStringLiteral("Description")).toString());
        a = file.value(QStringLiteral("A_UpperSheaveBlockPivot_To_ShellPivot"), 0.0).toDouble();
        b = file.value(QStringLiteral("B_LowerSheaveBlockPivot_To_ShellPivot"), 0.0).toDouble();
        c = file.value(QStringLiteral("C_UpperSheaveBlock_Pivot_Separation"), 0.0).toDouble();
        d = file.value(QStringLiteral("D_LowerSheaveBlock_Pivot_Separation"), 0.0).toDouble();
        e = file.value(QStringLiteral("E_UpperSheaveBlock_To_LowerSheaveBlock_Closed"), 0.0)
                .toDouble();
        f = file.value(QStringLiteral("F_UpperSheaveBlock_To_LowerSheaveBlock_Open"), 0.0)
                .toDouble();
        openAngleThreshold = file.value(QStringLiteral("OpeningAngleThreshold"), 0.0).toDouble();
    }
    file.endGroup();
    return found;
}

void GrabDefinition::resetToDefault()
{
    m_description = QStringLiteral("DefaultGrab");
    a = 2.59;
    b = 1.027;
    c = 0.3;
    d = 0.3;
    e = 1.8;
    f = 3.316;
    openAngleThreshold = 5.0;
}

double GrabDefinition::shellAngle(double x) const
{
    if (a == 0.0 || b == 0.0) {
        return 0.0;
    }
    const double half = std::abs(c - d) / 2.0;
    const double dist = std::sqrt(half * half + x * x);
    if (dist == 0.0 || a > b + dist || b > a + dist || dist > a + b) {
        return 0.0;
    }
    const double alpha = std::acos((b * b + dist * dist - a * a) / (2.0 * dist * b));
    return 180.0 - alpha * degreesPerRadian - std::atan(half / dist) * degreesPerRadian;
}

double GrabDefinition::openingAngle(double x) const
{
    if (e == 0.0 || a == 0.0 || b == 0.0) {
        return 0.0;
    }
    const double closed = shellAngle(e);
    const double held = std::max(e, std::min(f, x));
    return std::max(shellAngle(held), closed) - closed;
}

} // namespace Dredging
