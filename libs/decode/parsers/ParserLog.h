#pragma once

#include <QLoggingCategory>

// Debug output of the protocol parsers.
Q_DECLARE_LOGGING_CATEGORY(lcDecodeParsers)
