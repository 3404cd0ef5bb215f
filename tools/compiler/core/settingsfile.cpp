// The settings record: data/settings.txt names the centre and the language
// of a new data folder.
//   centre = IES Miguel de Cervantes
//   language = 0

#include "compiler.h"

#include "settings.h"
#include "state.h"

#include <QFileInfo>

namespace senderac {

namespace {

void buildSettings(Build &b)
{
    const QString source = QStringLiteral("settings.txt");
    const QString file = QStringLiteral("data/") + source;
    QString centre;
    int language = 0;
    for (const SourceLine &l : b.readSourceRecords(source)) {
        const int eq = int(l.text.indexOf(QLatin1Char('=')));
        const QString key = l.text.left(eq).trimmed();
        const QString value = eq < 0 ? QString() : l.text.mid(eq + 1).trimmed();
        if (key == QLatin1String("centre"))
            centre = value;
        else if (key == QLatin1String("language"))
            language = value.toInt();
        else
            b.error(file, l.line, QStringLiteral("unknown setting"));
    }
    QByteArray latin1;
    if (!toLatin1(centre, &latin1))
        b.error(file, 0, QStringLiteral("the centre name cannot be written in Latin-1"));
    if (latin1.size() > sendera::settingsNameMax)
        b.error(file, 0, QStringLiteral("the centre name is longer than 50 bytes"));
    // The record in a built folder is the user's: a language or centre name
    // saved by the program survives every rebuild. Only a missing record, or
    // one that is not a record at all, is written from the source.
    const QString name = QString::fromLatin1(sendera::settingsFileName);
    const QFileInfo existing(b.outputDir().filePath(name));
    if (existing.isFile() && existing.size() == sendera::settingsRecordSize)
        return;
    b.writeBinary(name, sendera::makeSettingsRecord(latin1, language));
}

void validateSettings(Validate &v)
{
    const QString file = QString::fromLatin1(sendera::settingsFileName);
    bool ok = false;
    const QByteArray r = v.read(file, &ok);
    if (ok && r.size() != sendera::settingsRecordSize)
        v.problem(file, 0, QStringLiteral("the record has %1 bytes, not 86").arg(r.size()));
    if (ok && r.size() == sendera::settingsRecordSize) {
        if (static_cast<unsigned char>(r[0]) > sendera::settingsNameMax)
            v.problem(file, 0, QStringLiteral("name length above 50"));
        if (static_cast<unsigned char>(r[sendera::settingsLanguageOffset]) > 3)
            v.problem(file, 0, QStringLiteral("language code above 3"));
    }
}

} // namespace

extern const Module settingsModule{"settings", buildSettings, validateSettings};

} // namespace senderac
