#pragma once

#include <QFont>
#include <QString>

namespace Tvl::Enc {

struct S57Feature;

// The font of an S-52 TX instruction: valid only with all nine parameters.
struct S52TextStyle
{
    bool valid = false;
    QFont font;

    static S52TextStyle fromParameters(const QString &parameters, double pixelsPerMetre);
    // The body size from CHARS ('15110' gives 10); 10 when it reads 0.
    static int bodySize(const QString &chars);
};

// An area's name label, drawn after all areas of its class.
struct AreaLabel
{
    S52TextStyle style;
    const S57Feature *feature = nullptr;
};

} // namespace Tvl::Enc
