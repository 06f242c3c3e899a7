#include "tessik/readers/ILogFileReader.h"

ILogFileReader::~ILogFileReader() = default;
