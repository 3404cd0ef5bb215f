#include "datafiles.h"

#include "platform.h"
#include "state.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace sendera {

QString missingFileMessage(const QString &path)
{
    return QStringLiteral("Faltan ficheros (") + path + QStringLiteral("). Vuelva a instalar el programa");
}

void reportMissingFile(const QString &path, Report report)
{
    platform().messageBox(missingFileMessage(path));
    if (report == Report::Startup)
        dataStore().startupFailed = true;
}

QString languagePath(const QString &name) { return dataStore().languageFolder + name; }

namespace {

void noteStartupLanguageFile(const QString &path)
{
    DataStoreState &s = dataStore();
    if (s.languageFolder.isEmpty() || !path.startsWith(s.languageFolder))
        return;
    const QString name = path.mid(s.languageFolder.size());
    if (!s.startupLanguageFiles.contains(name))
        s.startupLanguageFiles.append(name);
}

bool failed(const QString &path, QByteArray *content, Report report)
{
    content->clear();
    reportMissingFile(path, report);
    return false;
}
} // namespace

bool languageFolderComplete(int code)
{
    const DataStoreState &s = dataStore();
    const QString folder = languageFolderFor(code);
    if (folder.isEmpty())
        return false;
    QStringList needed = s.startupLanguageFiles;
    if (!needed.contains(QStringLiteral("textos")))
        needed.prepend(QStringLiteral("textos"));
    for (const QString &name : needed)
        if (!QFileInfo(s.dataFolder + folder + name).isFile())
            return false;
    return true;
}

QByteArray readAtMost(QFile &f, qsizetype limit)
{
    // A file is read at its size: asking for the whole limit would reserve
    // that much memory for every file, however small.
    return f.read(f.isSequential() ? limit : qBound<qint64>(0, f.size(), limit));
}

bool readDataFileUpTo(const QString &path, QByteArray *content, Report report, qsizetype minimumSize,
                      qsizetype maximumSize)
{
    if (report == Report::Startup)
        noteStartupLanguageFile(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failed(path, content, report);
    *content = readAtMost(f, qBound<qsizetype>(0, maximumSize, dataFileSizeLimit));
    if (f.error() != QFileDevice::NoError || content->size() < minimumSize)
        return failed(path, content, report);
    return true;
}

bool readDataFile(const QString &path, QByteArray *content, Report report, qsizetype minimumSize)
{
    return readDataFileUpTo(path, content, report, minimumSize, dataFileSizeLimit);
}

namespace {

// The first `maximumLines` lines of `bytes` with their ends, each cut at
// dataLineLimit bytes. When no line is that long (the usual case) they are
// the first bytes of `bytes`, and their length is returned; else they are
// written into `cut`, and -1 is returned.
qsizetype firstLines(QByteArrayView bytes, qsizetype maximumLines, QByteArray *cut)
{
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    const char *p = begin;
    qsizetype lines = 0;
    bool copying = false;
    while (p < end && lines < maximumLines) {
        const char *stop = p;
        while (stop < end && *stop != '\n' && *stop != '\r')
            ++stop;
        if (stop - p > dataLineLimit && !copying) {
            copying = true;
            cut->reserve(p - begin + dataLineLimit + 1);
            cut->append(begin, p - begin);
        }
        if (copying)
            cut->append(p, qMin<qsizetype>(stop - p, dataLineLimit));
        p = stop;
        if (p == end)
            break;
        // A line end; an LF right after a CR ends no second line, and is
        // kept only when the lines go on after it.
        const bool crlf = *p == '\r' && p + 1 < end && p[1] == '\n';
        ++lines;
        const qsizetype endBytes = crlf && lines < maximumLines ? 2 : 1;
        if (copying)
            cut->append(p, endBytes);
        p += endBytes;
    }
    return copying ? -1 : p - begin;
}

} // namespace

bool readDataLines(const QString &path, QByteArray *content, Report report, qsizetype maximumLines)
{
    MappedDataFile f(path);
    if (!f.readLines(report, maximumLines)) {
        content->clear();
        return false;
    }
    *content = QByteArray(f.bytes().constData(), f.bytes().size());
    return true;
}

bool readRecordFile(const QString &path, QByteArray *content, Report report, qsizetype recordSize)
{
    if (!readDataFile(path, content, report, recordSize))
        return false;
    if (content->size() % recordSize != 0)
        return failed(path, content, report);
    return true;
}

bool readLastRecord(const QString &path, QByteArray *content, Report report, qsizetype recordSize)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failed(path, content, report);
    const qint64 size = f.size();
    if (recordSize <= 0 || size < recordSize || size % recordSize != 0 || !f.seek(size - recordSize))
        return failed(path, content, report);
    *content = f.read(recordSize);
    if (f.error() != QFileDevice::NoError || content->size() != recordSize)
        return failed(path, content, report);
    return true;
}

MappedDataFile::MappedDataFile(const QString &path) : file_(path)
{
    if (!file_.open(QIODevice::ReadOnly))
        return;
    // A small file is read: mapping it would cost more than the copy.
    constexpr qint64 smallFile = 16 * 1024;
    const qint64 size = qMin<qint64>(file_.size(), dataFileSizeLimit);
    if (size >= smallFile)
        mapped_ = file_.map(0, size);
    if (mapped_) {
        bytes_ = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped_), qsizetype(size));
    } else {
        owned_ = readAtMost(file_, dataFileSizeLimit);
        if (file_.error() != QFileDevice::NoError)
            return;
        bytes_ = owned_;
    }
    open_ = true;
}

bool MappedDataFile::readable(Report report, qsizetype minimumSize)
{
    if (report == Report::Startup)
        noteStartupLanguageFile(file_.fileName());
    if (open_ && bytes_.size() >= minimumSize)
        return true;
    reportMissingFile(file_.fileName(), report);
    return false;
}

bool MappedDataFile::readLines(Report report, qsizetype maximumLines)
{
    if (!readable(report, 0))
        return false;
    QByteArray cut;
    const qsizetype length = firstLines(bytes_, maximumLines, &cut);
    if (length >= 0) {
        bytes_ = QByteArray::fromRawData(bytes_.constData(), length); // the same bytes, fewer
    } else {
        owned_ = cut;
        bytes_ = owned_;
    }
    return true;
}

MappedDataFile::~MappedDataFile()
{
    bytes_.clear(); // before the pages it points into go
    if (mapped_)
        file_.unmap(mapped_);
}

} // namespace sendera
