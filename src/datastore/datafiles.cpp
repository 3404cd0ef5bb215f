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

bool readDataLines(const QString &path, QByteArray *content, Report report, qsizetype maximumLines)
{
    if (report == Report::Startup)
        noteStartupLanguageFile(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failed(path, content, report);
    content->clear();
    qsizetype lines = 0;      // lines ended so far
    qsizetype lineLength = 0; // bytes kept of the current line
    bool afterCr = false;     // an LF right after a CR ends no second line
    qint64 consumed = 0;      // a file of one endless line is not read to its end either
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    while (lines < maximumLines && consumed < dataFileSizeLimit) {
        const qint64 n = f.read(chunk.data(), chunk.size());
        if (n <= 0)
            break;
        consumed += n;
        const char *p = chunk.constData();
        const char *const end = p + n;
        while (p < end && lines < maximumLines) {
            if (afterCr && *p == '\n') {
                content->append('\n');
                ++p;
            }
            afterCr = false;
            const char *stop = p;
            while (stop < end && *stop != '\n' && *stop != '\r')
                ++stop;
            const qsizetype keep = qMin<qsizetype>(stop - p, dataLineLimit - lineLength);
            content->append(p, keep);
            lineLength += keep;
            p = stop;
            if (p < end) { // a line end
                afterCr = *p == '\r';
                content->append(*p++);
                ++lines;
                lineLength = 0;
            }
        }
    }
    if (f.error() != QFileDevice::NoError)
        return failed(path, content, report);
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

} // namespace sendera
