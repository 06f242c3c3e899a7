#include "data/traject/TrajectoryFormats.h"

#include <QFileInfo>

namespace Tvl::Traject {

namespace {

struct FormatEntry
{
    const char *name;
    const char *pattern;
    const char *suffix;
};

constexpr FormatEntry formats[] = {
    { "??????????????", "*.*", "txt" },
    { "Tarvelin Trajectory", "*.tvltrj", "tvltrj" },
    { "Applanix SBET", "*.out", "out" },
    { "User Defined ASCII", "*.txt", "txt" },
    { "CodaOctopus F180/F185 MCOM", "*.mcom", "mcom" },
    { "OXTS NCOM", "*.ncom", "ncom" },
    { "TerraPos NMA", "*.nma", "nma" },
    { "National Resources Canada PPP", "*.pos", "pos" },
    { "Applanix POS MV", "*.000", "000" },
    { "Advanced Navigation ANPP", "*.anpp", "anpp" },
};
constexpr qint32 formatCount = sizeof(formats) / sizeof(formats[0]);

// Tested in this order; the first word the suffix contains decides.
struct SuffixWord
{
    const char *word;
    qint32 id;
};

constexpr SuffixWord suffixWords[] = {
    { "TVLTRJ", FormatTvl },
    { "OUT", FormatSbet },
    { "SBET", FormatSbet },
    { "TXT", FormatUserAscii },
    { "MCOM", FormatMcom },
    { "NCOM", FormatNcom },
    { "NMA", FormatTerraPos },
    { "POS", FormatNrcanPpp },
    { "ANPP", FormatAnpp },
    { "0", FormatPosMv },
};

bool isKnown(qint32 id)
{
    return id >= 0 && id < formatCount;
}

} // namespace

qint32 formatFromFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    for (const SuffixWord &w : suffixWords) {
        if (suffix.contains(QLatin1String(w.word)))
            return w.id;
    }
    return FormatUserAscii;
}

QString formatName(qint32 id)
{
    return QString::fromLatin1(formats[isKnown(id) ? id : FormatAny].name);
}

QString defaultSuffix(qint32 id)
{
    return QString::fromLatin1(formats[isKnown(id) ? id : FormatAny].suffix);
}

QString formatFileFilter(qint32 id, bool descriptive)
{
    if (!isKnown(id))
        return QString();
    const QString pattern = QString::fromLatin1(formats[id].pattern);
    if (!descriptive)
        return pattern;
    if (id == FormatAny)
        return QStringLiteral("All Files (*.*)");
    return QString::fromLatin1(formats[id].name) + QStringLiteral(" (") + pattern
        + QLatin1Char(')');
}

qint32 formatFromFilter(const QString &filter)
{
    for (qint32 id = 0; id < formatCount; ++id) {
        if (formatFileFilter(id, true) == filter)
            return id;
    }
    return FormatAny;
}

QStringList formatFileFilters(bool includeAll, bool descriptive)
{
    QStringList list;
    for (qint32 id = includeAll ? 0 : 1; id < formatCount; ++id) {
        const QString filter = formatFileFilter(id, descriptive);
        if (descriptive)
            list.append(filter);
        else
            list.append(filter.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    return list;
}

QString formatFileFilterString(bool includeAll, bool descriptive)
{
    return formatFileFilters(includeAll, descriptive).join(QStringLiteral(";;"));
}

bool usesReferenceTime(qint32 id)
{
    return id == FormatSbet;
}

bool offersUpdateRateLimit(qint32 id)
{
    switch (id) {
    case FormatSbet:
    case FormatUserAscii:
    case FormatMcom:
    case FormatNcom:
    case FormatPosMv:
    case FormatAnpp:
        return true;
    default:
        return false;
    }
}

} // namespace Tvl::Traject
