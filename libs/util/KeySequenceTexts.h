#pragma once

#include <QStringList>

namespace Tvl::Util {

// Every key a shortcut may be mapped to, plain and with Ctrl, Shift or Alt, in Qt's portable
// text form: the function keys F2 to F12, the editing and cursor keys, some punctuation,
// digits and letters.
QStringList keySequenceTexts();

} // namespace Tvl::Util
