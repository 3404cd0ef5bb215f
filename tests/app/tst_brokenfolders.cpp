// A broken installation, file by file: the sample data folder with one thing
// broken is loaded the way the program loads it (start-up, then every
// screen's creation loads in order). Each break gives its message, or a
// clean "none", and never a crash.

#include "comarcas.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "places.h"
#include "certifiload.h"
#include "estadisticaload.h"
#include "questionnaireloads.h"
#include "screenloads.h"
#include "startup.h"
#include "state.h"
#include "univfiles.h"
#include "vocfiles.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QtEndian>

using namespace sendera;
using namespace sendera::test;

namespace {

QString missing(const QString &path)
{
    return QStringLiteral("Faltan ficheros (") + path + QStringLiteral("). Vuelva a instalar el programa");
}

// Start-up, then the creation loads of the screens in the start-up order.
void loadLikeTheProgram(const Fixture &fx)
{
    if (!startupLoading(fx.programFolder()))
        return;
    loadDegreesLanguageFiles();
    prepareDegreesLanguageTables();
    loadDegreesCommonFiles();
    loadHigherScreenFiles();
    loadAdviceScreen();
    loadItinerariesScreen();
    loadBasicScreen();
    loadCertificatesScreen();
    loadQuestionnaireScreen();
    loadStatisticsScreen();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Replaces line `n` (from 1) of a Latin-1 text file.
void replaceLine(Fixture &fx, const QString &rel, int n, const QByteArray &line)
{
    QByteArrayList lines = readFile(fx.path(rel)).split('\n');
    lines[n - 1] = line;
    fx.write(rel, lines.join('\n'));
}

void setInt(Fixture &fx, const QString &rel, qsizetype offset, qint32 value)
{
    QByteArray bytes = readFile(fx.path(rel));
    qToLittleEndian<qint32>(value, bytes.data() + offset);
    fx.write(rel, bytes);
}

} // namespace

class BrokenFolders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Fixture fx;
        if (!fx.copySampleData())
            QSKIP("the sample data folder has not been built");
    }

    void wholeFolderLoadsSilently()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        FakePlatform fake;
        loadLikeTheProgram(fx);
        QCOMPARE(fake.messages, QStringList());
        QVERIFY(!dataStore().startupFailed);
        QVERIFY(universityData().carreran.count > 0);
        QVERIFY(vocationalData().fp2.lines.count > 0);
    }

    // A missing file of each kind of reader: the loader's message with the
    // path as opened, and the start-up failure flag.
    void missingFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QStringList reported{
            "cas/carreran",   // padded
            "cas/reqfp",      // padded, width 55
            "cas/activida",   // raw 60 (and the questionnaire's own reading)
            "cas/certificah", // raw 90
            "cas/fp2",        // whole file and dash list
            "cas/asignagm",   // grouped 25
            "cas/asignaot",   // grouped 50
            "cas/carrenue",   // padded 120
            "cas/materiasp",  // own 70-byte reading
            "cas/profesio",   // own reading, two kinds
            "cas/fracortas",  // questionnaire's own reading
            "cas/informa_l",  // padded 100, at start-up
            "cas/cuesgm",     // padded 75
            "lugar",          // own reader, common file
            "comarcas",       // own reader with the "mal" check
            "dobles",         // own reader of groups
            "lu3",            // place data set
            "datgrados",      // binary
            "datcarn",        // binary pairs
            "datgrub",        // binary triples
            "datluggm",       // binary, itineraries screen
            "datfpm",         // binary
            "fami_estad.txt", // statistics' own reading
        };
        for (const QString &f : reported)
            QTest::newRow(qPrintable(f)) << f << missing(f);
        QTest::newRow("cas/textos") << "cas/textos" << missing("cas/textos");
        QTest::newRow("puntos3") << "puntos3" << "Faltan ficheros";
        QTest::newRow("mapam") << "mapam" << "Faltan ficheros";
    }
    void missingFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        Fixture fx;
        QVERIFY(fx.copySampleData());
        fx.remove(file);
        FakePlatform fake;
        loadLikeTheProgram(fx);
        QVERIFY2(!fake.messages.isEmpty(), "no message");
        // A file read by two screens is named by each; nothing else is said.
        QCOMPARE(QSet<QString>(fake.messages.cbegin(), fake.messages.cend()), QSet<QString>{message});
        QVERIFY(dataStore().startupFailed);
    }

    // Binary files shorter than their layout are reported like missing ones.
    void truncatedFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qsizetype>("keep"); // bytes kept; -2: half
        QTest::addColumn<QString>("message");
        QTest::newRow("datgrados") << "datgrados" << qsizetype(19599) << missing("datgrados");
        QTest::newRow("datcarn") << "datcarn" << qsizetype(35350) << missing("datcarn");
        QTest::newRow("datlugbas") << "datlugbas" << qsizetype(1000) << missing("datlugbas");
        QTest::newRow("datfps") << "datfps" << qsizetype(19996) << missing("datfps");
        QTest::newRow("puntos3") << "puntos3" << qsizetype(714860) << "Faltan ficheros";
        // Pictures cut to half their bytes.
        QTest::newRow("chica.bmp") << "chica.bmp" << qsizetype(-2) << missing("chica.bmp");
        QTest::newRow("parte") << "parte" << qsizetype(-2) << missing("parte");
        QTest::newRow("mapa") << "mapa" << qsizetype(-2) << "Faltan ficheros";
        QTest::newRow("settings") << "ajustes" << qsizetype(85)
                                  << "El programa no funcionará correctamente. Faltan ficheros. Vuelva a instalarlo.";
    }
    void truncatedFile()
    {
        QFETCH(QString, file);
        QFETCH(qsizetype, keep);
        QFETCH(QString, message);
        Fixture fx;
        QVERIFY(fx.copySampleData());
        const QByteArray whole = readFile(fx.path(file));
        fx.write(file, whole.left(keep == -2 ? whole.size() / 2 : keep));
        FakePlatform fake;
        loadLikeTheProgram(fx);
        QCOMPARE(fake.messages, QStringList{message});
        QVERIFY(dataStore().startupFailed);
    }

    // Files read as repeated records to their end: one that ends inside a
    // later record was cut short, and is reported.
    void cutInsideALaterRecord_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qsizetype>("extra");
        QTest::newRow("datcarn, a pair and a half") << "datcarn" << qsizetype(35350);
        QTest::newRow("datcarnue, a few bytes more") << "datcarnue" << qsizetype(100);
        QTest::newRow("datgrub, one record more") << "datgrub" << qsizetype(1020);
    }
    void cutInsideALaterRecord()
    {
        QFETCH(QString, file);
        QFETCH(qsizetype, extra);
        Fixture fx;
        QVERIFY(fx.copySampleData());
        const QByteArray whole = readFile(fx.path(file));
        fx.write(file, whole + whole.left(extra));
        FakePlatform fake;
        loadLikeTheProgram(fx);
        QCOMPARE(fake.messages, QStringList{missing(file)});
        QVERIFY(dataStore().startupFailed);
    }

    void badDoubleDegreeCode()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        // The first pair line of the first group: its first code becomes "x12".
        QByteArrayList lines = readFile(fx.path("dobles")).split('\n');
        int pair = 1;
        while (pair < lines.size() && lines[pair].left(2).trimmed().toInt() > 0)
            ++pair;
        QVERIFY(pair < lines.size());
        QByteArray line = lines[pair];
        line.replace(4, 3, "x12");
        replaceLine(fx, "dobles", pair + 1, line);
        FakePlatform fake;
        loadLikeTheProgram(fx);
        QCOMPARE(fake.messages, QStringList{"ERROR en fichero de dobles"});
        QVERIFY(!dataStore().startupFailed);
    }

    void badComarcaNumber()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        QByteArray line12 = readFile(fx.path("comarcas")).split('\n').at(11);
        line12.replace(2, 2, "1x");
        replaceLine(fx, "comarcas", 12, line12);
        FakePlatform fake;
        loadLikeTheProgram(fx);
        QCOMPARE(fake.messages, QStringList{"mal 12"});
        QVERIFY(!comarcaTables().comarcaName(11).isEmpty());
        QCOMPARE(comarcaTables().comarcaLines, 11);
    }

    // Counts and title numbers from the data are kept within their tables.
    void outOfRangeNumbers()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        const qsizetype set3line1 = 2 * TitlesAtPlace::recordSize;
        setInt(fx, "datluggm", set3line1, 200);        // a count of 200
        setInt(fx, "datluggm", set3line1 + 4, 9999);    // a title beyond "fp2"
        setInt(fx, "datgrados", 4, 9999);               // title 1's subgroup beyond "carreranb"
        FakePlatform fake;
        loadLikeTheProgram(fx);
        QCOMPARE(fake.messages, QStringList());
        const TitlesAtPlace &gm = placeData().datluggm;
        QCOMPARE(gm.count(3, 1), 25);
        QVERIFY(!gm.titles(3, 1, vocationalData().fp2.lines.count).contains(9999));
        QCOMPARE(universityData().title[1][2], 0);
    }
};

QTEST_MAIN(BrokenFolders)
#include "tst_brokenfolders.moc"
