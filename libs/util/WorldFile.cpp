/*
 * Converts a raster's placement between sizes with an angle and the four per-pixel terms of a
 * world file, and saves or loads it together with the image. rotationTerms is the way in and
 * decomposeTransform the way back; the other functions go through these two, so the sign rules
 * live there alone.
 */
#include "util/WorldFile.h"

#include "math/ScalarMath.h"
#include "util/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cmath>

namespace Tvl::Util {

void ImageTransform::decompose(
    double &width, double &height, double &angle, double &x, double &y) const
{
    decomposeTransform(termA, termD, termB, termE, width, height, angle);
    x = originX;
    y = originY;
}

void rotationTerms(
    double width, double height, double angle, double &a, double &d, double &b, double &e)
{
    // Width 2 and height 3 give a = 2, e = -3 at angle 0, since rows run downwards, and d = -2, b
    // = -3 at 90 degrees.
    const double radians = angle * Tvl::Math::DegToRad;
    a = width * std::cos(radians);
    d = -(width * std::sin(radians));
    b = -(height * std::sin(radians));
    e = -(height * std::cos(radians));
}

void decomposeTransform(
    double a, double d, double b, double e, double &width, double &height, double &angle)
{
    // The sizes are the lengths of the two pixel steps: d = -2 and b = -3 with a and e 0 give
    // width 2, height -3 and angle 90. The minus is fixed, not read from the terms, so the height
    // must be negated before it goes back into rotationTerms.
    width = std::sqrt(a * a + d * d);
    height = -std::sqrt(b * b + e * e);
    // atan2 of the unscaled terms: the same angle, and 0 rather than NaN for
    // a zero-width pixel.
    angle = Tvl::Math::normalizeAngle360(std::atan2(-d, a) * Tvl::Math::RadToDeg);
}

void makeImageTransform(
    ImageTransform &transform, double x, double y, double width, double height, double angle)
{
    transform.originX = x;
    transform.originY = y;
    rotationTerms(
        width, height, angle, transform.termA, transform.termD, transform.termB, transform.termE);
}

bool writeWorldFile(const QString &path, double x, double y, double width, double height,
    double angle, QString *error)
{
    double terms[6] = { 0.0, 0.0, 0.0, 0.0, x, y };
    rotationTerms(width, height, angle, terms[0], terms[1], terms[2], terms[3]);
    QByteArray text;
    // Adding 0 turns the -0 of an unrotated term into a plain 0.
    for (double term : terms)
        text += QByteArray::number(term + 0.0, 'f', 10) + "\r\n";
    return replaceFile(path, text, error);
}

bool saveImageFile(const QImage &image, const QString &fileName, const QString &format, QString *error)
{
    FileReplacement file(fileName);
    // Saving to a device gives QImage no file name to take the format from, so the suffix stands
    // in: "map.tif" gives "tif".
    const QByteArray kind = (format.isEmpty() ? QFileInfo(fileName).suffix() : format).toLatin1();
    if (!file.open()) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    if (!image.save(&file, kind.constData())) {
        if (error != nullptr)
            *error = QStringLiteral("The image cannot be written as %1").arg(QString::fromLatin1(kind));
        return false;
    }
    return file.commit(error);
}

bool saveImageWithWorldFile(const QImage &image, const QString &fileName, const QString &format,
    bool worldFile, double originX, double originY, double pixelsPerUnitX, double pixelsPerUnitY,
    double angle, QString *error)
{
    // The image is in place before the world file is begun, so false from the last step still
    // leaves the new image on disk.
    if (!saveImageFile(image, fileName, format, error))
        return false;
    if (!worldFile)
        return true;
    // Only the last suffix is replaced: "a.b.tif" gets "a.b.tfw" in the same directory.
    const QFileInfo info(fileName);
    const QString path
        = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".tfw");
    // A world file holds units per pixel, the inverse of the scale: 4 pixels per unit become 0.25.
    return writeWorldFile(path, originX, originY,
        pixelsPerUnitX != 0.0 ? 1.0 / pixelsPerUnitX : 0.0,
        pixelsPerUnitY != 0.0 ? 1.0 / pixelsPerUnitY : 0.0, angle, error);
}

bool readWorldFile(
    const QString &path, double &x, double &y, double &width, double &height, double &angle)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        x = y = width = height = angle = 0.0;
        return false;
    }
    double terms[4] = { 0.0, 0.0, 0.0, 0.0 };
    int count = 0;
    while (count < 6 && !file.atEnd()) {
        // A line that is no number, a blank one included, reads as 0 and still counts as one of
        // the six.
        const double value = QString::fromUtf8(file.readLine()).trimmed().toDouble();
        if (count < 4)
            terms[count] = value;
        else if (count == 4)
            x = value;
        else
            y = value;
        ++count;
    }
    // x and y are stored while reading, so a file of five lines has already changed x here.
    if (count < 6)
        return false;
    decomposeTransform(terms[0], terms[1], terms[2], terms[3], width, height, angle);
    return true;
}

} // namespace Tvl::Util
