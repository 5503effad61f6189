#pragma once

#include <QString>

// The language code set under "UI/lang" in the file "config.ini" of the given folder; empty when
// the key is missing or config.ini is not a regular file (a link, a FIFO or missing).
QString configuredLanguageCode(const QString &folder);

// The translation file (without its ".qm" suffix, relative to the working folder) of a language
// code; empty for the built-in English ("en" or nothing) and for a code that is not made of
// letters and underscores only, so that config.ini can never point the program at another file.
QString translationFileForLanguage(const QString &code);
