#pragma once

#include <QRegExpValidator>

namespace Tvl::Util {

// Accepts file names that are valid on every platform the suite's files travel to:
// no < > : " / \ | ? * or control characters, no trailing blank or ".", and none
// of the reserved device names (CON, PRN, AUX, NUL, COM1-9, LPT1-9), alone or
// with one extension. The device-name test is case-sensitive.
class QValidatorFileName : public QRegExpValidator
{
public:
    explicit QValidatorFileName(bool beepOnInvalid = false, QObject *parent = nullptr);
    ~QValidatorFileName() override;

    // Beeps before returning Invalid when asked to.
    State validate(QString &text, int &position) const override;

private:
    bool m_beepOnInvalid;
};

} // namespace Tvl::Util
