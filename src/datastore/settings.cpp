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

bool writeSettings()
{
    DataStoreState &s = dataStore();
    QByteArray record = s.settingsRecord;
    if (record.size() != settingsRecordSize)
        record = makeSettingsRecord({}, 0);
    record[settingsLanguageOffset] = char(s.languageCode);
    QSaveFile f(QString::fromLatin1(settingsFileName));
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(record) != record.size() || !f.commit()) {
        f.cancelWriting();
        platform().messageBox(QStringLiteral("Lo siento. No puedo grabar."));
        return false;
    }
    s.settingsRecord = record;
    return true;
}

} // namespace sendera
