#pragma once
// Opening data files: paths relative to the data folder (the working
// directory), language files inside the language folder, and the one way a
// missing or broken file is reported.

#include <QByteArray>
#include <QString>

namespace sendera {

// Start-up loads set the start-up failure flag; loads on demand, while the
// program runs, only report.
enum class Report { Startup, OnDemand };

// "Faltan ficheros (" + path + "). Vuelva a instalar el programa"
QString missingFileMessage(const QString &path);

// Shows the missing-file message for `path` and, at start-up, sets the flag.
void reportMissingFile(const QString &path, Report report = Report::Startup);

// Path of a language file: language folder + name.
QString languagePath(const QString &name);

// True when the folder of language `code` holds every language file this
// start-up read (and "textos" at least), so that saving that language does
// not leave the next start without one.
bool languageFolderComplete(int code);

// Reads a whole data file. A missing or unreadable file, or one shorter than
// `minimumSize` bytes, is reported and yields false. A language file read
// at start-up is noted in the data store's list of them.
bool readDataFile(const QString &path, QByteArray *content, Report report = Report::Startup,
                  qsizetype minimumSize = 0);

// Reads a file of whole records of `recordSize` bytes, at least one. A file
// that ends inside a record was cut short and is reported like a missing one.
bool readRecordFile(const QString &path, QByteArray *content, Report report, qsizetype recordSize);

} // namespace sendera
