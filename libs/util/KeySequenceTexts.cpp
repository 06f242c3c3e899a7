#include "util/KeySequenceTexts.h"

#include <QKeySequence>

#include <vector>

namespace Tvl::Util {

QStringList keySequenceTexts()
{
    std::vector<int> keys { Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert,
        Qt::Key_Delete, Qt::Key_Print, Qt::Key_SysReq, Qt::Key_Clear, Qt::Key_Home, Qt::Key_End,
        Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown };
    for (int key = Qt::Key_F2; key <= Qt::Key_F12; ++key)
        keys.push_back(key);
    for (int key : { Qt::Key_Asterisk, Qt::Key_Plus, Qt::Key_Comma, Qt::Key_Minus, Qt::Key_Period,
             Qt::Key_Slash })
        keys.push_back(key);
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys.push_back(key);
    keys.push_back(Qt::Key_Colon);
    keys.push_back(Qt::Key_Semicolon);
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys.push_back(key);

    QStringList texts;
    for (int modifier : { 0, int(Qt::CTRL), int(Qt::SHIFT), int(Qt::ALT) }) {
        for (int key : keys)
            texts.append(QKeySequence(modifier | key).toString(QKeySequence::PortableText));
    }
    return texts;
}

} // namespace Tvl::Util
