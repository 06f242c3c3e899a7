#include "util/widgets/FontFiles.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace Tvl::AppUtil {

namespace {

struct PatternDeleter
{
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter
{
    void operator()(FcObjectSet *s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter
{
    void operator()(FcFontSet *s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

Pattern familyPattern(const QString &family)
{
    Pattern pattern(FcPatternCreate());
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.data()));
    return pattern;
}

bool hasFamily(FcPattern *font, const QString &family)
{
    FcChar8 *name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (QString::fromUtf8(reinterpret_cast<const char *>(name)) == family)
            return true;
    }
    return false;
}

int intValue(FcPattern *font, const char *object, int fallback)
{
    int value = fallback;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

// The listed font of exactly that family nearest to upright regular at normal width.
QString listedFile(const QString &family)
{
    const Pattern pattern = familyPattern(family);
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    QString best;
    int bestScore = std::numeric_limits<int>::max();
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        FcChar8 *file = nullptr;
        if (!hasFamily(font, family)
            || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        if (!QFileInfo(path).isFile())
            continue;
        const int score = std::abs(intValue(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR)
            + std::abs(intValue(font, FC_SLANT, FC_SLANT_ROMAN) - FC_SLANT_ROMAN)
            + std::abs(intValue(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
        if (score < bestScore || (score == bestScore && path < best)) {
            best = path;
            bestScore = score;
        }
    }
    return best;
}

QStringList substitutedFamilies(const QString &family)
{
    const Pattern pattern = familyPattern(family);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    QStringList families;
    FcChar8 *name = nullptr;
    for (int i = 0; FcPatternGetString(pattern.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        families.append(QString::fromUtf8(reinterpret_cast<const char *>(name)));
    return families;
}

// The families that the configuration's alias rules put in place of the family, in their
// order. A family no rule names keeps its place and gets only the defaults that any unknown
// name gets: it has no substitutes.
QStringList substitutes(const QString &family)
{
    QStringList families = substitutedFamilies(family);
    const QStringList defaults = substitutedFamilies(QStringLiteral("\x01"));
    if (!families.isEmpty() && families.first() == family && families.mid(1) == defaults.mid(1))
        return {};
    families.removeAll(family);
    return families;
}

} // namespace

QString fontFilePath(const QString &family)
{
    if (family.isEmpty())
        return QString();
    const QString file = listedFile(family);
    if (!file.isEmpty())
        return file;
    for (const QString &substitute : substitutes(family)) {
        const QString substituteFile = listedFile(substitute);
        if (!substituteFile.isEmpty())
            return substituteFile;
    }
    return QString();
}

QString defaultFontFilePath()
{
    return fontFilePath(QGuiApplication::font().family());
}

} // namespace Tvl::AppUtil
