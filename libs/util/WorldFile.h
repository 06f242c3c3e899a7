#pragma once

#include <QString>

class QImage;

namespace Tvl::Util {

// The placement of a raster: origin and the four per-pixel terms of a world
// file (A, D along a row; B, E down a column).
struct ImageTransform
{
    double originX = 0.0;
    double termA = 0.0;
    double termD = 0.0;
    double originY = 0.0;
    double termB = 0.0;
    double termE = 0.0;

    void decompose(double &width, double &height, double &angle, double &x, double &y) const;
};

// Pixel width and height as positive sizes, the angle in degrees.
void rotationTerms(
    double width, double height, double angle, double &a, double &d, double &b, double &e);
// The height comes back negative; the angle in 0..360.
void decomposeTransform(
    double a, double d, double b, double e, double &width, double &height, double &angle);
void makeImageTransform(
    ImageTransform &transform, double x, double y, double width, double height, double angle);

// Six lines A, D, B, E, origin x, origin y with 10 decimals and CR LF. False, with the old file
// kept and the reason in error, when the file cannot be written whole.
bool writeWorldFile(const QString &path, double x, double y, double width, double height,
    double angle, QString *error = nullptr);
// Saves the image and, when asked, a ".tfw" world file beside it. The origin is
// the world position of the upper-left pixel's centre; a scale of 0 gives size 0.
bool saveImageWithWorldFile(const QImage &image, const QString &fileName, const QString &format,
    bool worldFile, double originX, double originY, double pixelsPerUnitX, double pixelsPerUnitY,
    double angle, QString *error = nullptr);
// The image in the format (empty: the file name's suffix) as the whole new content of the file;
// false with the reason in error and the old file kept when it could not be written whole.
bool saveImageFile(const QImage &image, const QString &fileName, const QString &format = QString(),
    QString *error = nullptr);
// False with every output 0 when the file cannot be opened; false with the
// sizes and angle untouched when it has fewer than six lines.
bool readWorldFile(
    const QString &path, double &x, double &y, double &width, double &height, double &angle);

} // namespace Tvl::Util
