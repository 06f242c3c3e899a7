/*
 * Defines the logging category under which the remoting code reports.
 */
#include "modules/remoting/RemotingLog.h"

Q_LOGGING_CATEGORY(lcRemoting, "orvix.remoting")
