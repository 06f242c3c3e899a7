#include "util/widgets/QValidatorFileName.h"

#include <QApplication>

namespace Tvl::Util {

namespace {

const QString fileNamePattern
    = QStringLiteral(R"(^(?!(?:CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(?:\.[^.]*)?$))"
                     R"([^<>:"/\\|?*\x00-\x1F]*[^<>:"/\\|?*\x00-\x1F\ .]$)");

} // namespace

QValidatorFileName::QValidatorFileName(bool beepOnInvalid, QObject *parent)
    : QRegExpValidator(parent)
    , m_beepOnInvalid(beepOnInvalid)
{
    setRegExp(QRegExp(fileNamePattern, Qt::CaseSensitive, QRegExp::RegExp));
}

QValidatorFileName::~QValidatorFileName() = default;

QValidator::State QValidatorFileName::validate(QString &text, int &position) const
{
    const State state = QRegExpValidator::validate(text, position);
    if (state == Invalid && m_beepOnInvalid)
        QApplication::beep();
    return state;
}

} // namespace Tvl::Util
