// The data compiler writes the settings record of a new data folder only:
// rebuilding a folder keeps the language and centre name the user saved.

#include "fixture.h"
#include "settings.h"
#include "state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class SettingsData : public QObject {
    Q_OBJECT

private slots:
    void rebuildKeepsTheSavedRecord_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("kept");
        QTest::newRow("new folder") << QByteArray() << false;
        QTest::newRow("language and centre saved") << makeSettingsRecord("IES Guardado", 2) << true;
        QTest::newRow("not a record") << QByteArray("xx") << false;
    }
    void rebuildKeepsTheSavedRecord()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, kept);
        if (!QFile::exists(dataCompiler()))
            QSKIP("the data compiler is not built");
        QTemporaryDir dir;
        // Only the settings source: the other topics report their missing
        // sources, which is not this test's business.
        write(dir.filePath(QStringLiteral("data/settings.txt")), "centre = IES Fuente\nlanguage = 0\n");
        const QString record = dir.filePath(QStringLiteral("out/") + QString::fromLatin1(settingsFileName));
        if (!before.isEmpty())
            write(record, before);
        runDataCompiler({QStringLiteral("build"), dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("out"))});
        QCOMPARE(readAll(record), kept ? before : makeSettingsRecord("IES Fuente", 0));
    }
};

QTEST_MAIN(SettingsData)
#include "tst_settingsdata.moc"
