#include "settings.h"

#include "platform.h"
#include "state.h"
#include "textops.h"

#include <QFile>
#include <QSaveFile>

namespace sendera {

bool applySettingsRecord(const QByteArray &record)
{
    if (record.size() < settingsRecordSize)
        return false;
    DataStoreState &s = dataStore();
    s.settingsRecord = record.left(settingsRecordSize);
    const int len = qMin(int(static_cast<unsigned char>(record[0])), settingsNameMax);
    s.centreName = QString::fromUtf8(latin1ToUtf8(trim(record.mid(1, len))));
    s.languageCode = static_cast<std::uint8_t>(record[settingsLanguageOffset]);
    s.nonCastilian = s.languageCode != 0;
    s.languageFolder = languageFolderFor(s.languageCode);
    return true;
}

QByteArray makeSettingsRecord(const QByteArray &latin1Name, int languageCode)
{
    QByteArray r(settingsRecordSize, '\0');
    const QByteArray name = latin1Name.left(settingsNameMax);
    r[0] = char(name.size());
    for (int i = 0; i < name.size(); ++i)
        r[1 + i] = name[i];
    r[settingsLanguageOffset] = char(languageCode);
    return r;
}

bool readSettings()
{
    QFile f(QString::fromLatin1(settingsFileName));
    QByteArray record;
    if (f.open(QIODevice::ReadOnly))
        record = f.read(settingsRecordSize);
    if (f.error() != QFileDevice::NoError || !applySettingsRecord(record)) {
        platform().messageBox(QStringLiteral(
            "El programa no funcionará correctamente. Faltan ficheros. Vuelva a instalarlo."));
        dataStore().startupFailed = true;
        return false;
    }
    return true;
}

namespace {
// A folder the program may not write into, holding a settings file it may:
// only the language byte changes, so it is written where it stands and the
// file never shrinks; a kill midway leaves the old record or the new one.
bool writeLanguageInPlace(const QString &path, char languageCode)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return false;
    if (f.size() < settingsRecordSize || !f.seek(settingsLanguageOffset))
        return false;
    if (f.write(&languageCode, 1) != 1)
        return false;
    f.close();
    return f.error() == QFileDevice::NoError;
}
} // namespace

bool writeSettingsRecord(const QString &path, const QByteArray &record)
{
    QSaveFile f(path);
    // Unbuffered, so that a write the disk refuses fails here, where it is
    // seen, and the old file is kept.
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (f.write(record) == record.size() && f.commit())
            return true;
        f.cancelWriting();
        return false;
    }
    // No new file can be made beside the old one.
    return QFile::exists(path) && writeLanguageInPlace(path, record.at(settingsLanguageOffset));
}

bool writeSettings(int languageCode)
{
    DataStoreState &s = dataStore();
    QByteArray record = s.settingsRecord;
    if (record.size() != settingsRecordSize)
        record = makeSettingsRecord({}, 0);
    record[settingsLanguageOffset] = char(languageCode);
    if (!writeSettingsRecord(QString::fromLatin1(settingsFileName), record)) {
        platform().messageBox(QStringLiteral("Lo siento. No puedo grabar."));
        return false;
    }
    s.settingsRecord = record;
    s.languageCode = std::uint8_t(languageCode);
    return true;
}

bool writeSettings() { return writeSettings(dataStore().languageCode); }

} // namespace sendera
