#pragma once
// Opening data files: paths relative to the data folder (the working
// directory), language files inside the language folder, and the one way a
// missing or broken file is reported.

#include <QByteArray>
#include <QFile>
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

// No data file is read past this size, whatever is on disk: the largest of
// the sample folder is under a megabyte.
constexpr qsizetype dataFileSizeLimit = 16 * 1024 * 1024;
// Longest line the text readers keep: far beyond any table's slot.
constexpr qsizetype dataLineLimit = 4096;

// The bytes of an open file, at most `limit` of them, in a buffer the size
// of what was read.
QByteArray readAtMost(QFile &f, qsizetype limit);

// Reads a data file, up to dataFileSizeLimit bytes. A missing or unreadable
// file, or one shorter than `minimumSize` bytes, is reported and yields false.
// A language file read at start-up is noted in the data store's list of them.
bool readDataFile(const QString &path, QByteArray *content, Report report = Report::Startup,
                  qsizetype minimumSize = 0);

// The same reading at most `maximumSize` bytes: binary files of a fixed
// layout read what the layout holds and no more.
bool readDataFileUpTo(const QString &path, QByteArray *content, Report report, qsizetype minimumSize,
                      qsizetype maximumSize);

// A text file read line by line up to `maximumLines` lines (a table's
// capacity), each line cut at dataLineLimit bytes, and never more than
// dataFileSizeLimit bytes; the rest of the file is not read. The line ends
// are kept as the file has them.
bool readDataLines(const QString &path, QByteArray *content, Report report, qsizetype maximumLines);

// Reads a file of whole records of `recordSize` bytes, at least one. A file
// that ends inside a record was cut short and is reported like a missing one.
bool readRecordFile(const QString &path, QByteArray *content, Report report, qsizetype recordSize);

// The same check on a file whose readers use only its last record: only
// that record is read, however many the file has.
bool readLastRecord(const QString &path, QByteArray *content, Report report, qsizetype recordSize);

// A data file's bytes for a reader that parses them at once and keeps
// nothing of them: the file is mapped, so its cached pages are read where
// they are instead of being copied into fresh memory (read into memory when
// the file cannot be mapped). At most dataFileSizeLimit bytes. The bytes
// live as long as this object; a reader that keeps some copies them.
class MappedDataFile {
public:
    explicit MappedDataFile(const QString &path);
    MappedDataFile(const MappedDataFile &) = delete;
    MappedDataFile &operator=(const MappedDataFile &) = delete;
    ~MappedDataFile();

    // False when the file is missing or unreadable.
    bool isOpen() const { return open_; }
    const QByteArray &bytes() const { return bytes_; }

    // The checks of readDataFile: a missing or unreadable file, or one
    // shorter than `minimumSize` bytes, is reported and yields false.
    bool readable(Report report, qsizetype minimumSize);
    // The checks of readDataLines, and the bytes become what it reads: the
    // first `maximumLines` lines, each cut at dataLineLimit bytes. No line
    // is copied unless one needs cutting.
    bool readLines(Report report, qsizetype maximumLines);

private:
    QFile file_;
    uchar *mapped_ = nullptr;
    QByteArray owned_; // the bytes when the file could not be mapped, or cut
    QByteArray bytes_;
    bool open_ = false;
};

} // namespace sendera
