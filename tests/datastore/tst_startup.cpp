// The start-up loading: what a broken installation shows, and what a whole
// one loads.

#include "bitmaps.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "regiongrids.h"
#include "startup.h"
#include "state.h"
#include "texts.h"

#include <QDir>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

class Startup : public QObject {
    Q_OBJECT
private slots:
    void completeFolderLoadsSilently()
    {
        Fixture fx;
        fx.writeStartupFiles({"uno", "dos"});
        FakePlatform fake;
        QVERIFY(startupLoading(fx.programFolder()));
        QVERIFY(fake.messages.isEmpty());
        QVERIFY(!dataStore().startupFailed);
        QCOMPARE(QDir::currentPath() + "/", fx.dataFolder());
        QCOMPARE(dataStore().centreName, QStringLiteral("IES Prueba"));
        QCOMPARE(it(2), QStringLiteral("dos"));
        QCOMPARE(sharedBitmaps().mapSpain.size(), QSize(281, 196));
        QCOMPARE(sharedBitmaps().regionPosition[13], QPoint(114, 89));
        QCOMPARE(startupTables().informaL.count, 1);
        QCOMPARE(startupTables().informaL.text(1), QStringLiteral("01Línea") + QString(52, ' ')); // 60 bytes
    }

    // The sample folder's pictures as the image readers give them, once the
    // start-up loading has handed them over.
    void picturesAsTheImageReadersGiveThem()
    {
        Fixture fx;
        QVERIFY(fx.copySampleData());
        FakePlatform fake;
        QVERIFY(startupLoading(fx.programFolder()));
        const SharedBitmaps &b = sharedBitmaps();
        const std::pair<const QImage *, const char *> pictures[] = {
            {&b.startPicture, "chica.bmp"}, {&b.menuTile, "parte"},     {&b.helicopter, "heli.bmp"},
            {&b.mapSpain, "mapa"},          {&b.mapComarcas, "mapac"},  {&b.mapMadrid, "mapam"},
            {&b.floorTile, "suelo"},        {&b.frameRight, "marcod"},  {&b.frameLeft, "marcoi"},
            {&b.frameTop, "marcoar"},
        };
        for (const auto &[image, file] : pictures) {
            const QImage expected(fx.dataFolder() + QLatin1String(file), "BMP");
            QVERIFY2(!expected.isNull(), file);
            QVERIFY2(image->format() == QImage::Format_RGB32, file);
            QVERIFY2(*image == expected.convertToFormat(QImage::Format_RGB32), file);
        }
        QVERIFY(fake.messages.isEmpty());
    }

    // Each broken installation shows exactly its messages and sets the flag.
    void brokenFolder_data()
    {
        QTest::addColumn<QStringList>("remove");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no data folder") << QStringList{"*"}
            << QStringList{"El progama no funcionará correctamente. Falta la carpeta sendera15_16 con los archivos necesarios."};
        QTest::newRow("no settings") << QStringList{"ajustes"}
            << QStringList{"El programa no funcionará correctamente. Faltan ficheros. Vuelva a instalarlo."};
        QTest::newRow("no textos") << QStringList{"cas/textos"}
            << QStringList{"Faltan ficheros (cas/textos). Vuelva a instalar el programa"};
        QTest::newRow("two maps") << QStringList{"mapa", "mapac"}
            << QStringList{"Faltan ficheros", "Faltan ficheros"};
        // Pictures the program used to miss in silence are reported.
        QTest::newRow("start-up picture") << QStringList{"chica.bmp"}
            << QStringList{"Faltan ficheros (chica.bmp). Vuelva a instalar el programa"};
        QTest::newRow("frame tiles, every one attempted") << QStringList{"marcod", "marcoar"}
            << QStringList{"Faltan ficheros (marcod). Vuelva a instalar el programa",
                           "Faltan ficheros (marcoar). Vuelva a instalar el programa"};
        QTest::newRow("region grids") << QStringList{"puntos3"} << QStringList{"Faltan ficheros"};
        QTest::newRow("LOMCE lines") << QStringList{"cas/informa_l"}
            << QStringList{"Faltan ficheros (cas/informa_l). Vuelva a instalar el programa"};
    }
    void brokenFolder()
    {
        QFETCH(QStringList, remove);
        QFETCH(QStringList, messages);
        Fixture fx;
        fx.writeStartupFiles();
        for (const QString &f : remove) {
            if (f == "*")
                QDir(fx.dataFolder()).removeRecursively();
            else
                fx.remove(f);
        }
        FakePlatform fake;
        QVERIFY(!startupLoading(fx.programFolder()));
        QCOMPARE(fake.messages, messages);
        QVERIFY(dataStore().startupFailed);
    }

    void shortRegionGridIsReported()
    {
        Fixture fx;
        fx.writeStartupFiles();
        fx.write("puntos3", QByteArray(1000, '\0'));
        FakePlatform fake;
        QVERIFY(!startupLoading(fx.programFolder()));
        QCOMPARE(fake.messages, QStringList{"Faltan ficheros"});
    }

    void releaseTablesZeroFills()
    {
        Fixture fx;
        fx.writeStartupFiles({"uno"});
        FakePlatform fake;
        QVERIFY(startupLoading(fx.programFolder()));
        releaseTables();
        QCOMPARE(it(1), QString());
        QVERIFY(sharedBitmaps().mapSpain.isNull());
        QCOMPARE(interfaceTexts().table.count, 0);
    }
};

QTEST_MAIN(Startup)
#include "tst_startup.moc"
