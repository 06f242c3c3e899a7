/*
 * Turns an XML file of colours given as luminance and chromaticity into RGB tables keyed by scheme
 * number. The shared record walk hands each table element to a handler, which converts its colours
 * and stores the finished table in the caller's map. The conversion first solves for the luminance
 * each of the display's three primaries must give, then looks up the channel value that produces
 * it in the calibration curves.
 */
#include "viewlayers/enc/ColorTableReader.h"

#include "viewlayers/enc/EncXmlRecords.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace Tvl::Enc {

namespace {

// Luminance (cd/m²) each channel of the reference display reaches at the channel values
// 0, 8, ..., 248 and 255.
const double Calibration[33][3] = {{0.0, 0.0, 0.0}, {0.005146, 0.006027, 0.005955},
    {0.012197, 0.028038, 0.013019}, {0.031488, 0.084414, 0.02076},
    {0.077114, 0.215131, 0.044596}, {0.154217, 0.438072, 0.084074},
    {0.275554, 0.788992, 0.143467}, {0.432624, 1.244325, 0.216563},
    {0.638587, 1.844834, 0.314498}, {0.885027, 2.561296, 0.42736},
    {1.186187, 3.438127, 0.565008}, {1.527538, 4.427302, 0.721977},
    {1.940994, 5.611666, 0.905328}, {2.362926, 6.898172, 1.106159},
    {2.881434, 8.415243, 1.338774}, {3.4198, 10.037623, 1.588651},
    {4.06853, 11.882229, 1.87363}, {4.734309, 13.785973, 2.16777},
    {5.487018, 15.905057, 2.503619}, {6.264668, 18.114131, 2.857727},
    {7.168884, 20.685206, 3.248412}, {8.056143, 23.226055, 3.645769},
    {9.093903, 26.103036, 4.08548}, {10.103314, 29.018108, 4.544947},
    {11.278665, 32.305263, 5.046661}, {12.4564, 35.590923, 5.545034},
    {13.79424, 39.222349, 6.100181}, {15.068854, 42.866624, 6.668482},
    {16.582654, 46.896177, 7.273608}, {17.861697, 50.986058, 7.880946},
    {19.451306, 55.40081, 8.5624}, {21.067395, 59.720134, 9.214867},
    {22.610624, 63.82891, 9.81911}};

// The curve points lie 8 apart except the last: index 31 is 248 and index 32 is 255, not 256.
double channelValueAt(int index)
{
    return index == 32 ? 255.0 : index * 8.0;
}

int channelValue(int channel, double luminance)
{
    for (int i = 0; i < 33; ++i) {
        const double here = Calibration[i][channel];
        if (here < luminance)
            continue;
        // Zero and negative luminances end here, so a colour outside the display's range loses
        // that channel instead of reading before the table.
        if (i == 0)
            return 0;
        const double before = Calibration[i - 1][channel];
        const double t = here > before ? (luminance - before) / (here - before) : 0.0;
        const double value = channelValueAt(i - 1) + t * (channelValueAt(i) - channelValueAt(i - 1));
        return std::clamp(static_cast<int>(value), 0, 255);
    }
    // Brighter than the channel's last curve point: held at full value.
    return 255;
}

double det3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
        - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

} // namespace

// Y is the luminance itself, and X and Z follow from the chromaticity. Each column of m is one
// primary's XYZ at luminance 1, so the solution of the three equations is directly in cd/m², the
// unit of the calibration curves.
QColor ColorTableReader::colourFromLxy(double luminance, double x, double y)
{
    // Both divisions below are by y.
    if (y == 0.0)
        return QColor(0, 0, 0);
    const double target[3] = {x / y * luminance, luminance, (1.0 - x - y) / y * luminance};
    const double primaries[3][2] = {{0.6, 0.36}, {0.3, 0.59}, {0.125, 0.065}};
    double m[3][3];
    for (int c = 0; c < 3; ++c) {
        const double xp = primaries[c][0];
        const double yp = primaries[c][1];
        m[0][c] = xp / yp;
        m[1][c] = 1.0;
        m[2][c] = (1.0 - xp - yp) / yp;
    }
    const double d = det3(m);
    int rgb[3];
    // Cramer's rule: column c is replaced by the target, and the ratio of the determinants is that
    // primary's luminance.
    for (int c = 0; c < 3; ++c) {
        double mc[3][3];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                mc[r][k] = k == c ? target[r] : m[r][k];
        rgb[c] = channelValue(c, det3(mc) / d);
    }
    return QColor(rgb[0], rgb[1], rgb[2], 255);
}

// The match is exact and case-sensitive, so "dusk" gives 1.
int ColorTableReader::schemeNumber(const QString &name)
{
    if (name == QLatin1String("DUSK"))
        return 2;
    if (name == QLatin1String("NIGHT"))
        return 3;
    return 1;
}

bool ColorTableReader::read(ColorTableMap &tables, const QString &path)
{
    tables.clear();
    // The handler reaches the caller's map through this pointer, which is set only while the walk
    // runs.
    m_tables = &tables;
    m_rootSeen = false;
    readXmlRecords(path, QStringLiteral("ColorTables"), QStringLiteral("ColorTable"), m_rootSeen,
        [this](QXmlStreamReader &xml) { readColorTable(xml); });
    m_tables = nullptr;
    return m_rootSeen && !tables.empty();
}

void ColorTableReader::readColorTable(QXmlStreamReader &xml)
{
    const auto attributes = xml.attributes();
    const bool named = attributes.hasAttribute(QStringLiteral("Name"));
    auto table = std::make_shared<S52ColorTable>();
    table->scheme = schemeNumber(attributes.value(QStringLiteral("Name")).toString());
    // A table without a name is still walked to its end element, but its colours are ignored. A
    // missing or unparsable number counts as 0, so a colour without "Y" becomes black.
    readRecordChildren(xml, QStringLiteral("ColorTable"), [&](QXmlStreamReader &x, const QString &name) {
        if (!named || name != QLatin1String("Color"))
            return;
        const auto a = x.attributes();
        const double l = a.value(QStringLiteral("L")).toDouble();
        const double cx = a.value(QStringLiteral("X")).toDouble();
        const double cy = a.value(QStringLiteral("Y")).toDouble();
        table->colours[a.value(QStringLiteral("Name")).toString()] = colourFromLxy(l, cx, cy);
    });
    // Stored only when complete and not empty; a later table with the same scheme number replaces
    // the earlier one.
    if (named && !table->colours.empty())
        (*m_tables)[table->scheme] = table;
}

} // namespace Tvl::Enc
