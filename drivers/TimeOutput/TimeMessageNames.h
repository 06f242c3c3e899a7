#pragma once

#include <QString>

// The names of the time messages in the panel and the set-up form, and what each one is.
namespace TimeMessageNames {

// "????" for an id without a message.
QString onlineName(int messageId);
QString setupName(int messageId);
// "???" for an id without a message.
QString information(int messageId);

} // namespace TimeMessageNames
