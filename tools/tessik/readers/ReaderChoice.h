#pragma once

#include "tessik/readers/ILogFileReader.h"

#include <memory>

// The reader for a file, chosen by what its suffix contains (letter case ignored): own raw,
// capture, tester log, KMALL, ALL, WMBF, RDF, 7k, JSF, binary, else text.
std::unique_ptr<ILogFileReader> createReaderForFile(const QString &path);
