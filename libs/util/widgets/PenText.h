#pragma once

#include <QPen>
#include <QString>
#include <QVariant>

// Pens as text, the form in which map layers store them.
namespace Tvl::Util {

QString penToText(const QPen &pen);
// The pen a variant holds or converts to; a default pen otherwise.
QPen variantToPen(const QVariant &value);
QPen textToPen(const QString &text);

} // namespace Tvl::Util
