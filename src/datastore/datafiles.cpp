#include "datafiles.h"

#include "platform.h"
#include "state.h"

#include <QFile>
#include <QFileInfo>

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

bool readDataFile(const QString &path, QByteArray *content, Report report, qsizetype minimumSize)
{
    if (report == Report::Startup)
        noteStartupLanguageFile(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        reportMissingFile(path, report);
        return false;
    }
    *content = f.readAll();
    if (f.error() != QFileDevice::NoError || content->size() < minimumSize) {
        content->clear();
        reportMissingFile(path, report);
        return false;
    }
    return true;
}

bool readRecordFile(const QString &path, QByteArray *content, Report report, qsizetype recordSize)
{
    if (!readDataFile(path, content, report, recordSize))
        return false;
    if (content->size() % recordSize != 0) {
        content->clear();
        reportMissingFile(path, report);
        return false;
    }
    return true;
}

} // namespace sendera
